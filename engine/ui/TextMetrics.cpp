/*
 * Measures text and breaks it into lines, through an installed measure or, without one, a fixed
 * estimate per character. WrapText goes through MeasureText, so its breaks follow whichever
 * measure is installed at the time of the call.
 */
#include "engine/ui/TextMetrics.h"

#include <algorithm>

namespace hb {

namespace {

// A function-local static is built on first use, so a measure can be installed even during static
// initialization.
TextMeasure& Installed() {
    static TextMeasure measure;
    return measure;
}

}  // namespace

// Skips UTF-8 continuation bytes (10xxxxxx), so a two-byte "é" counts once.
size_t CountCharacters(std::string_view text) noexcept {
    size_t n = 0;
    for (unsigned char c : text)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

Vector2 ApproximateTextSize(std::string_view text, float fontSize) noexcept {
    if (text.empty()) return {0, 0};
    size_t widest = 0;
    size_t lines = 1;
    size_t start = 0;
    // Running to i == size closes the last line too. "ab\ncde" at size 10 gives 3 characters and 2
    // lines: 16.5 by 24. A trailing newline adds an empty line.
    for (size_t i = 0; i <= text.size(); ++i) {
        if (i == text.size() || text[i] == '\n') {
            widest = std::max(widest, CountCharacters(text.substr(start, i - start)));
            if (i < text.size()) ++lines;
            start = i + 1;
        }
    }
    return {static_cast<float>(widest) * 0.55f * fontSize, static_cast<float>(lines) * 1.2f * fontSize};
}

Vector2 MeasureText(std::string_view text, float fontSize) {
    const TextMeasure& m = Installed();
    return m ? m(text, fontSize) : ApproximateTextSize(text, fontSize);
}

void SetTextMeasure(TextMeasure measure) { Installed() = std::move(measure); }

std::string WrapText(std::string_view text, float fontSize, float width) {
    std::string out;
    size_t lineStart = 0;  // where the current output line begins
    size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '\n') {
            out += '\n';
            lineStart = out.size();
            ++i;
            continue;
        }
        size_t end = i;
        while (end < text.size() && text[end] != ' ' && text[end] != '\n') ++end;
        const std::string_view word = text.substr(i, end - i);
        if (out.size() > lineStart) {
            std::string candidate = out.substr(lineStart) + " ";
            candidate.append(word);
            // Measures the whole candidate line, not a sum of words. At size 10 and width 50 with
            // the estimate, "one two" (38.5) fits and "one two three" (71.5) breaks before
            // "three". Runs of spaces shrink to one, and leading spaces vanish.
            if (MeasureText(candidate, fontSize).x > width) {
                out += '\n';
                lineStart = out.size();
            } else {
                out += ' ';
            }
        }
        out.append(word);
        i = end;
        while (i < text.size() && text[i] == ' ') ++i;
    }
    return out;
}

}  // namespace hb
