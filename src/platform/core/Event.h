// Multicast events with the (sender, event data) signature; handlers may (un)subscribe while it is raised.
#pragma once

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

namespace Quenbrook::Platform {

struct EventArgs {};

template <class Args = EventArgs>
class Event {
  public:
    using Handler = std::function<void(void* sender, const Args& args)>;

    // Returns an id for Unsubscribe; ids are never reused within one event.
    int Subscribe(Handler handler) {
        handlers_.push_back({++lastId_, std::move(handler)});
        return lastId_;
    }

    void Unsubscribe(int id) {
        for (Entry& entry : handlers_) {
            if (entry.id == id) {
                entry.handler = nullptr;
            }
        }
        if (raising_ == 0) {
            Compact();
        }
    }

    // Calls the handlers subscribed before the call, in subscription order; one unsubscribed meanwhile is
    // skipped.
    void Invoke(void* sender, const Args& args = Args{}) {
        ++raising_;
        const size_t count = handlers_.size();
        try {
            for (size_t i = 0; i < count; ++i) {
                if (handlers_[i].handler) {
                    Handler handler = handlers_[i].handler;  // survives its own unsubscription
                    handler(sender, args);
                }
            }
        } catch (...) {
            Finish();
            throw;
        }
        Finish();
    }

    bool Empty() const {
        return std::none_of(handlers_.begin(), handlers_.end(),
                            [](const Entry& e) { return bool(e.handler); });
    }
    void Clear() {
        for (Entry& entry : handlers_) {
            entry.handler = nullptr;
        }
        if (raising_ == 0) {
            Compact();
        }
    }

  private:
    struct Entry {
        int id;
        Handler handler;
    };

    void Finish() {
        if (--raising_ == 0) {
            Compact();
        }
    }
    void Compact() {
        std::erase_if(handlers_, [](const Entry& e) { return !e.handler; });
    }

    std::vector<Entry> handlers_;
    int lastId_ = 0;
    int raising_ = 0;
};

}  // namespace Quenbrook::Platform
