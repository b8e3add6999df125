// The line-breaking rules, applied against the control's own layout until no line breaks a rule.
#include "engine/text/Hyphenation.h"

#include <algorithm>

#include "platform/core/Utf16.h"
#include "platform/text/TextLayout.h"
#include "platform/ui/Text.h"

namespace Quenbrook::Text {

namespace {

using Platform::TextLayout;
using Platform::TextLayoutResult;
using Platform::TextSettings;

constexpr char16_t LF = u'\n';
constexpr float MIN_HEIGHT = 96;

bool In(const std::u16string& set, char16_t ch) {
    return set.find(ch) != std::u16string::npos;
}

// One repair: optionally remove the line break at `remove`, then insert one at `insert` (indexes before
// the removal). A repair whose break would land at or before the start of the previous line cannot help
// (the previous line would only become empty), so it ends the phase instead.
struct Repair {
    bool found = false;
    bool possible = false;
    long remove = -1;
    long insert = 0;
};

class Breaker {
  public:
    Breaker(const TextSettings& settings, float width, std::u16string text)
        : settings_(settings), width_(width), s_(std::move(text)) {
        height_ = std::max(MIN_HEIGHT, TextLayout::PreferredHeight(s_, settings_, width_));
        // Every repair adds a line break or moves one towards the start, so this bounds any input.
        maxRepairs_ = 4 * s_.size() + 16;
    }

    std::u16string Run() {
        RunPhase(&Breaker::LineStart);
        RunPhase(&Breaker::LineEnd);
        RunPhase(&Breaker::NoSplit);
        return Final();
    }

  private:
    using Rule = Repair (Breaker::*)(size_t start) const;

    void RunPhase(Rule rule) {
        for (;;) {
            Lay();
            const Repair repair = FirstViolation(rule);
            if (!repair.found || !repair.possible || repairs_ >= maxRepairs_) {
                return;
            }
            Apply(repair);
            ++repairs_;
        }
    }

    Repair FirstViolation(Rule rule) {
        for (size_t k = 1; k < layout_.lines.size(); ++k) {
            Repair repair = (this->*rule)(layout_.lines[k].startIndex);
            if (repair.found) {
                repair.possible = repair.insert > long(layout_.lines[k - 1].startIndex);
                return repair;
            }
        }
        return Repair{};
    }

    // A line must not begin with a closing mark: the previous line's last character moves down with it.
    Repair LineStart(size_t start) const {
        Repair repair;
        if (start >= s_.size() || !In(Hyphenation::hyphenation_h, s_[start])) {
            return repair;
        }
        repair.found = true;
        if (s_[start - 1] == LF) {
            repair.remove = long(start) - 1;
            repair.insert = long(start) - 2;
        } else {
            repair.insert = long(start) - 1;
        }
        return repair;
    }

    // A line must not end with an opening bracket: it moves down with the character before it.
    Repair LineEnd(size_t start) const {
        Repair repair;
        if (!In(Hyphenation::hyphenation_e, s_[start - 1])) {
            return repair;
        }
        repair.found = true;
        repair.insert = long(start) - 2;
        return repair;
    }

    // A doubled dash or ellipsis must not be cut in two: the pair begins the next line together.
    Repair NoSplit(size_t start) const {
        Repair repair;
        const bool afterBreak = s_[start - 1] == LF;
        if (start >= s_.size() || (afterBreak && start < 2)) {
            return repair;
        }
        const char16_t c = afterBreak ? s_[start - 2] : s_[start - 1];
        if (!In(Hyphenation::hyphenation_separate, c) || c != s_[start]) {
            return repair;
        }
        repair.found = true;
        if (afterBreak) {
            repair.remove = long(start) - 1;
            repair.insert = long(start) - 2;
        } else {
            repair.insert = long(start) - 1;
        }
        return repair;
    }

    void Apply(const Repair& repair) {
        if (repair.remove >= 0) {
            s_.erase(size_t(repair.remove), 1);
        }
        s_.insert(size_t(repair.insert), 1, LF);
    }

    void Lay() { TextLayout::Layout(s_, settings_, width_, height_, layout_); }

    // Each laid-out line without its own trailing line breaks, joined by one line feed.
    std::u16string Final() {
        Lay();
        std::u16string out;
        out.reserve(s_.size() + layout_.lines.size());
        for (size_t k = 0; k < layout_.lines.size(); ++k) {
            const size_t begin = layout_.lines[k].startIndex;
            size_t end = k + 1 < layout_.lines.size() ? layout_.lines[k + 1].startIndex : s_.size();
            while (end > begin && s_[end - 1] == LF) {
                --end;
            }
            if (k > 0) {
                out += LF;
            }
            out.append(s_, begin, end - begin);
        }
        return out;
    }

    const TextSettings& settings_;
    float width_;
    float height_ = MIN_HEIGHT;
    std::u16string s_;
    TextLayoutResult layout_;
    size_t repairs_ = 0;
    size_t maxRepairs_ = 0;
};

}  // namespace

std::string Hyphenation::TextChange(Platform::Text& control, std::string_view text) {
    const TextSettings settings = control.Settings();
    return TextChange(settings, control.Transform().rect().width, text);
}

std::string Hyphenation::TextChange(const TextSettings& settings, float width, std::string_view text) {
    Breaker breaker(settings, width, Platform::ToUtf16(text));
    return Platform::ToUtf8(breaker.Run());
}

}  // namespace Quenbrook::Text
