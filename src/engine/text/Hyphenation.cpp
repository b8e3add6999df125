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
constexpr size_t NONE = std::u16string::npos;
constexpr size_t FIRST_LOOK = 128;  // units laid out at first when looking for a line's end

bool In(const std::u16string& set, char16_t ch) {
    return set.find(ch) != std::u16string::npos;
}

// One repair: optionally remove the line break at `remove`, then insert one at `insert` (indexes before
// the removal; the removal is always after the insertion).
struct Repair {
    bool found = false;
    long remove = -1;
    long insert = 0;
};

// Applies the three rules, one phase after the other, each in one pass over the lines. A repair at line k
// changes the text from the end of line k - 1 on, so the lines before it keep their starts and stay free
// of violations: the pass lays line k - 1 out again from its start and looks at line k again, and never
// goes back further. Laying a text out from a line start gives the lines of the whole layout from there,
// so the pass only ever lays out the lines it looks at. The text of a phase is kept as the part already
// reached, where the repairs happen near its end, and the untouched rest of the phase's input.
class Breaker {
  public:
    Breaker(const TextSettings& settings, float width, std::u16string text)
        : settings_(settings), width_(width), input_(std::move(text)) {
        // Every repair adds a line break or moves one towards the start, so this bounds any input.
        maxRepairs_ = 4 * input_.size() + 16;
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
        s_.clear();
        taken_ = 0;
        size_t previous = 0;  // the start of line k - 1
        while (repairs_ < maxRepairs_) {
            const size_t start = NextLineStart(previous);
            if (start == NONE) {
                break;
            }
            Take(start + 1);
            Repair repair = (this->*rule)(start);
            if (!repair.found) {
                previous = start;
                continue;
            }
            repair.insert = OutsidePair(repair.insert);
            if (repair.insert <= long(previous)) {
                // The break would land at or before the start of the previous line, which would only
                // become empty: this violation stays, and the pass goes on with the next line.
                previous = start;
                continue;
            }
            Apply(repair);
            ++repairs_;
        }
        Take(input_.size());
        input_ = std::move(s_);
    }

    // Makes s_ hold the first `end` units of the phase's text (or all of it), never half a surrogate pair.
    void Take(size_t end) {
        if (end <= s_.size() || taken_ == input_.size()) {
            return;
        }
        size_t count = std::min(end - s_.size(), input_.size() - taken_);
        if (Platform::IsHighSurrogate(input_[taken_ + count - 1]) && taken_ + count < input_.size()) {
            ++count;
        }
        s_.append(input_, taken_, count);
        taken_ += count;
    }

    bool AllTaken() const { return taken_ == input_.size(); }

    // Where the line after the one that begins at `lineStart` begins, or NONE when that line is the last.
    size_t NextLineStart(size_t lineStart) {
        for (size_t look = FIRST_LOOK;; look *= 2) {
            Take(lineStart + look);
            const std::u16string_view rest = std::u16string_view(s_).substr(lineStart);
            const size_t next = TextLayout::NextLineStart(rest, settings_, width_);
            if (next != NONE) {
                return lineStart + next;
            }
            if (AllTaken()) {
                return NONE;
            }
        }
    }

    // A break is never put between the two halves of a surrogate pair: it goes before the pair.
    long OutsidePair(long at) const {
        if (at > 0 && size_t(at) < s_.size() && Platform::IsLowSurrogate(s_[size_t(at)]) &&
            Platform::IsHighSurrogate(s_[size_t(at) - 1])) {
            return at - 1;
        }
        return at;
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

    // Each laid-out line without its own trailing line breaks, joined by one line feed.
    std::u16string Final() const {
        // Line starts do not depend on the height of the box.
        const TextLayoutResult layout = TextLayout::Layout(input_, settings_, width_, 0);
        std::u16string out;
        out.reserve(input_.size() + layout.lines.size());
        for (size_t k = 0; k < layout.lines.size(); ++k) {
            const size_t begin = layout.lines[k].startIndex;
            size_t end = k + 1 < layout.lines.size() ? layout.lines[k + 1].startIndex : input_.size();
            while (end > begin && input_[end - 1] == LF) {
                --end;
            }
            if (k > 0) {
                out += LF;
            }
            out.append(input_, begin, end - begin);
        }
        return out;
    }

    const TextSettings& settings_;
    float width_;
    std::u16string input_;  // the phase's input; after the phases, the text to cut into lines
    std::u16string s_;      // the phase's text as far as the pass has taken it, with its repairs
    size_t taken_ = 0;      // how much of input_ s_ holds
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
