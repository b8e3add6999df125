// Escape decoding for table and script text; the sequences follow regular-expression text conventions.
#include "app/localization/TextEscape.h"

#include "platform/core/Errors.h"
#include "platform/core/Hex.h"
#include "platform/core/Utf16.h"

namespace Quenbrook::Text {
namespace {

using Platform::AppendUtf8;

// Reads exactly `digits` hex digits at `pos`; -1 when there are fewer.
long ReadHex(std::string_view text, size_t pos, int digits) {
    // Checked before any digit is read, so the loop can index without a bound test of its own; a
    // text that ends after `\x4` stops here.
    if (pos + digits > text.size())
        return -1;
    long value = 0;
    for (int i = 0; i < digits; ++i) {
        const int d = Platform::HexDigitValue(text[pos + i]);
        if (d < 0)
            return -1;
        // Each new digit moves the earlier ones up four bits: "41" gives 4, then 4 * 16 + 1 = 65.
        value = value * 16 + d;
    }
    return value;
}

// Returns 0 for a letter that is not a simple escape. None of the decoded characters is 0, so
// Escape can use the result itself as the test.
char SimpleEscape(char c) {
    switch (c) {
        case 'n':
            return '\n';
        case 't':
            return '\t';
        case 'r':
            return '\r';
        case 'a':
            return '\a';
        case 'b':
            return '\b';
        case 'f':
            return '\f';
        case 'v':
            return '\v';
        case 'e':
            return '\x1B';
        default:
            return 0;
    }
}

// Run copies the plain stretches between backslashes and leaves each escape to Escape, whose
// helpers append the result and move `pos` past what they used. The text is a view and `out` and
// `error` are references, so all three must outlive the decoder.
class Decoder {
  public:
    Decoder(std::string_view text, std::string& out, EscapeError& error)
        : text_(text), out_(out), error_(error) {}

    bool Run() {
        size_t pos = 0;
        while (pos < text_.size()) {
            const size_t slash = text_.find('\\', pos);
            if (slash == std::string_view::npos) {
                out_.append(text_.substr(pos));
                return true;
            }
            out_.append(text_.substr(pos, slash - pos));
            // Kept before decoding starts, so that Fail reports the backslash however far `pos`
            // has moved by then.
            start_ = slash;
            pos = slash + 1;
            if (!Escape(pos))
                return false;
        }
        return true;
    }

  private:
    bool Fail(const char* message) {
        error_.position = start_;
        error_.message = message;
        return false;
    }

    // Decodes the escape whose letter is at `pos` and moves `pos` past it.
    bool Escape(size_t& pos) {
        if (pos >= text_.size())
            return Fail("lone backslash at end of text");
        const char c = text_[pos++];
        // 8 and 9 are not octal digits: `\8` goes on to the default case and gives a plain 8.
        if (c >= '0' && c <= '7')
            return Octal(c, pos);
        if (const char simple = SimpleEscape(c)) {
            out_.push_back(simple);
            return true;
        }
        switch (c) {
            case 'x':
                return Hex(pos, 2);
            case 'u':
                return Unicode(pos);
            case 'c':
                return Control(pos);
            // An escaped backslash lands here too; `pos` is already past it, so it cannot start
            // another escape.
            default:
                out_.push_back(c);  // any other character stands for itself, including a UTF-8 lead byte
                return true;
        }
    }

    // Takes at most two digits after the first and stops at the first non-octal character: `\101`
    // runs through 1, 8 and 65, which is "A".
    bool Octal(char first, size_t& pos) {
        int value = first - '0';
        for (int i = 1; i < 3 && pos < text_.size() && text_[pos] >= '0' && text_[pos] <= '7'; ++i) {
            value = value * 8 + (text_[pos++] - '0');
        }
        // Three digits can reach 511, so only the low eight bits are kept: `\401` is 257 and gives
        // 1.
        AppendUtf8(out_, static_cast<char32_t>(value & 0xFF));
        return true;
    }

    bool Hex(size_t& pos, int digits) {
        const long value = ReadHex(text_, pos, digits);
        if (value < 0)
            return Fail(digits == 2 ? "\\x needs two hex digits" : "\\u needs four hex digits");
        pos += digits;
        // The value is a code point and not a raw byte: `\xE9` appends U+00E9, which takes two
        // bytes in UTF-8.
        AppendUtf8(out_, static_cast<char32_t>(value));
        return true;
    }

    bool Unicode(size_t& pos) {
        const long unit = ReadHex(text_, pos, 4);
        if (unit < 0)
            return Fail("\\u needs four hex digits");
        pos += 4;
        // A valid low surrogate is consumed further down together with its high half, so one met
        // here has no partner before it.
        if (unit >= 0xDC00 && unit <= 0xDFFF)
            return Fail("unpaired low surrogate");
        if (unit < 0xD800 || unit > 0xDBFF) {
            AppendUtf8(out_, static_cast<char32_t>(unit));
            return true;
        }
        // After four digits were read `pos` is at most the text's size, so substr gives a short or
        // empty view and does not throw. The -1 for a missing second escape fails the range test
        // below, like any other value that is no low surrogate.
        const long low = (text_.substr(pos, 2) == "\\u") ? ReadHex(text_, pos + 2, 4) : -1;
        if (low < 0xDC00 || low > 0xDFFF)
            return Fail("unpaired high surrogate");
        pos += 6;
        AppendUtf8(out_, static_cast<char32_t>(0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00)));
        return true;
    }

    bool Control(size_t& pos) {
        if (pos >= text_.size())
            return Fail("\\c needs a letter");
        const char letter = text_[pos];
        const bool isLetter = (letter >= 'a' && letter <= 'z') || (letter >= 'A' && letter <= 'Z');
        if (!isLetter)
            return Fail("\\c needs a letter");
        ++pos;
        // The low five bits are the letter's place in the alphabet in either case, so `\cA` and
        // `\ca` both give 1.
        out_.push_back(static_cast<char>(letter & 0x1F));
        return true;
    }

    std::string_view text_;
    std::string& out_;
    EscapeError& error_;
    size_t start_ = 0;
};

}  // namespace

bool TryDecodeEscapes(std::string_view text, std::string& out, EscapeError& error) {
    return Decoder(text, out, error).Run();
}

std::string EscapeProblem(std::string_view text, const EscapeError& error) {
    size_t column = 1;
    for (size_t i = 0; i < error.position && i < text.size(); ++i) {
        // UTF-8 continuation bytes (10xxxxxx) are skipped, so a character counts once: after a
        // single three-byte character the backslash is at byte 3 but column 2.
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80)
            ++column;
    }
    return "invalid escape. " + error.message + " at column " + std::to_string(column);
}

std::string DecodeEscapes(std::string_view text) {
    std::string out;
    EscapeError error;
    if (!TryDecodeEscapes(text, out, error))
        throw ScriptDataException(EscapeProblem(text, error));
    return out;
}

}  // namespace Quenbrook::Text
