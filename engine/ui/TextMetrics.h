#pragma once
// Text size without a font: headless runs and tests use an approximate metric (each
// character advances 0.55 × the font size, a line is 1.2 × the font size high). The
// renderer installs its font's real measure so layout matches what is drawn.
#include <functional>
#include <string>
#include <string_view>

#include "engine/base/Math.h"

namespace hb {

using TextMeasure = std::function<Vector2(std::string_view text, float fontSize)>;

// Width of the widest line and height of all lines, in the same units as `fontSize`.
[[nodiscard]] Vector2 MeasureText(std::string_view text, float fontSize);
// An empty function goes back to the approximate metric.
void SetTextMeasure(TextMeasure measure);
// The approximate metric itself.
[[nodiscard]] Vector2 ApproximateTextSize(std::string_view text, float fontSize) noexcept;
// `text` with line breaks put between words so that every line measures at most `width`
// at `fontSize` (a single word longer than that keeps a line of its own). Breaks already in
// the text stay.
[[nodiscard]] std::string WrapText(std::string_view text, float fontSize, float width);
// Number of characters (UTF-8 code points) in `text`.
[[nodiscard]] size_t CountCharacters(std::string_view text) noexcept;

}  // namespace hb
