#include "tool/plot_axes.h"

#include <cmath>
#include <cstdio>
#include <limits>
#include <numbers>
#include <utility>

#include "maths/pitch/level.h"

namespace {
constexpr double FONT_SIZE = 13.0;
constexpr double LABEL_REACH = 1.25;

// Where a text would lie: its left, top, width and height on the surface.
struct TextBox {
  double x, y, width, height;
};

TextBox placeText(cairo_t* cr, const std::string& text, double x, double y, double alignX,
                  double alignY) {
  cairo_text_extents_t extents;
  cairo_text_extents(cr, text.c_str(), &extents);
  return {x - extents.width * alignX, y - extents.height * alignY, extents.width, extents.height};
}

void showText(cairo_t* cr, const std::string& text, const TextBox& box) {
  cairo_text_extents_t extents;
  cairo_text_extents(cr, text.c_str(), &extents);
  cairo_move_to(cr, box.x - extents.x_bearing, box.y - extents.y_bearing);
  cairo_show_text(cr, text.c_str());
}

void drawText(cairo_t* cr, const std::string& text, double x, double y, double alignX,
              double alignY) {
  showText(cr, text, placeText(cr, text, x, y, alignX, alignY));
}

double textWidth(cairo_t* cr, const std::string& text) {
  cairo_text_extents_t extents;
  cairo_text_extents(cr, text.c_str(), &extents);
  return extents.width;
}

// Where v lies from low (0) to high (1). A span wider than the largest double (-1e308 to 1e308) is
// measured in halves, which are exact.
double fraction(double v, double low, double high) {
  const double span = high - low;
  if (std::isfinite(span)) {
    return (v - low) / span;
  }
  return (v * 0.5 - low * 0.5) / (high * 0.5 - low * 0.5);
}

// 10^n for a whole n: the amplitude ratio of 20 n dB, exact from 10^0 to 10^22 and within 1/2 +
// 2^-20 ulp beyond, so that the ticks need no maths library's pow.
double powerOfTen(double n) {
  return amplitudeRatio(20.0 * n);
}

// Powers of two that bring a span near the subnormals to where its ticks are found exactly.
constexpr int TINY_SCALE = 600;

}  // namespace

Panel::Panel(double left, double top, double width, double height, Axis x, Axis y, double scale)
    : left_(left),
      top_(top),
      width_(width),
      height_(height),
      x_(std::move(x)),
      y_(std::move(y)),
      scale_(scale) {}

double Panel::xPixel(double x) const {
  const double position = x_.logarithmic ? (std::log10(x) - std::log10(x_.low)) /
                                               (std::log10(x_.high) - std::log10(x_.low))
                                         : fraction(x, x_.low, x_.high);
  return left_ + position * width_;
}

double Panel::yPixel(double y) const {
  return top_ + height_ - fraction(y, y_.low, y_.high) * height_;
}

void Panel::drawAxes(cairo_t* cr) const {
  cairo_set_font_size(cr, FONT_SIZE * scale_);
  cairo_set_line_width(cr, 1.0);
  const double space = 4.0 * scale_;  // the least room between two tick labels
  double freeFrom = -1e300;           // where the next x label may begin
  for (const double x : ticks(x_, 8)) {
    cairo_set_source_rgb(cr, 0.88, 0.88, 0.88);
    cairo_move_to(cr, xPixel(x), top_);
    cairo_line_to(cr, xPixel(x), bottom());
    cairo_stroke(cr);
    const std::string text = tickText(x, x_.thousands);
    const TextBox box = placeText(cr, text, xPixel(x), bottom() + 6 * scale_, 0.5, 0.0);
    if (box.x >= freeFrom) {
      cairo_set_source_rgb(cr, 0.1, 0.1, 0.1);
      showText(cr, text, box);
      freeFrom = box.x + box.width + space;
    }
  }
  double freeAbove = 1e300;  // y labels go upward from the lowest
  for (const double y : ticks(y_, 6)) {
    cairo_set_source_rgb(cr, 0.88, 0.88, 0.88);
    cairo_move_to(cr, left_, yPixel(y));
    cairo_line_to(cr, right(), yPixel(y));
    cairo_stroke(cr);
    const std::string text = tickText(y, y_.thousands);
    const TextBox box = placeText(cr, text, left_ - 6 * scale_, yPixel(y), 1.0, 0.5);
    if (box.y + box.height <= freeAbove) {
      cairo_set_source_rgb(cr, 0.1, 0.1, 0.1);
      showText(cr, text, box);
      freeAbove = box.y - space;
    }
  }
  cairo_set_source_rgb(cr, 0.1, 0.1, 0.1);
  cairo_rectangle(cr, left_, top_, width_, height_);
  cairo_stroke(cr);
  // A label may pass its panel's side a little, into the margins around it.
  drawAxisLabel(cr, x_, width_ * LABEL_REACH, left_ + width_ / 2, bottom() + 24 * scale_, false);
  drawAxisLabel(cr, y_, height_ * LABEL_REACH, left_ - 62 * scale_, top_ + height_ / 2, true);
}

// The label where it fits in `room` along the panel's side, else its short form, made smaller until
// it fits.
void Panel::drawAxisLabel(cairo_t* cr, const Axis& axis, double room, double x, double y,
                          bool vertical) const {
  std::string text = axis.label;
  if (textWidth(cr, text) > room && !axis.shortLabel.empty()) {
    text = axis.shortLabel;
  }
  cairo_save(cr);
  const double width = textWidth(cr, text);
  if (width > room) {
    cairo_set_font_size(cr, FONT_SIZE * scale_ * room / width);
  }
  cairo_translate(cr, x, y);
  if (vertical) {
    cairo_rotate(cr, -std::numbers::pi / 2);
  }
  drawText(cr, text, 0, 0, 0.5, vertical ? 0.5 : 0.0);
  cairo_restore(cr);
}

std::vector<double> ticks(const Axis& axis, int count) {
  std::vector<double> positions;
  if (axis.logarithmic) {
    for (double decade = powerOfTen(std::floor(std::log10(axis.low))); decade <= axis.high;
         decade *= 10.0) {
      for (const double step : {1.0, 2.0, 5.0}) {
        const double x = decade * step;
        if (x >= axis.low * (1 - 1e-9) && x <= axis.high * (1 + 1e-9)) {
          positions.push_back(x);
        }
      }
    }
    return positions;
  }
  if (!(axis.high > axis.low)) {
    return positions;
  }
  const double span = axis.high - axis.low;
  const double rough = std::isfinite(span) ? span / count : axis.high / count - axis.low / count;
  if (rough < std::numeric_limits<double>::min() * 1e10) {
    // Steps near the subnormals lose their digits: found on the axis scaled up, and scaled back.
    Axis scaled = axis;
    scaled.low = std::ldexp(axis.low, TINY_SCALE);
    scaled.high = std::ldexp(axis.high, TINY_SCALE);
    for (const double x : ticks(scaled, count)) {
      // Scaled back onto the subnormals' grid, where neighbours may meet (and -0 is 0).
      const double back = std::ldexp(x, -TINY_SCALE) + 0.0;
      if (positions.empty() || back != positions.back()) {
        positions.push_back(back);
      }
    }
    return positions;
  }
  const double magnitude = powerOfTen(std::floor(std::log10(rough)));
  double step = magnitude;
  for (const double factor : {1.0, 2.0, 5.0, 10.0}) {
    step = factor * magnitude;
    if (step >= rough) {
      break;
    }
  }
  for (double x = std::ceil(axis.low / step) * step;
       std::isfinite(x) && x <= axis.high + step * 1e-9; x += step) {
    positions.push_back(std::fabs(x) < step * 1e-9 ? 0.0 : x);
  }
  return positions;
}

std::string tickText(double value, bool thousands) {
  char text[32];
  if (std::fabs(value) >= 1e6 || (value != 0.0 && std::fabs(value) < 1e-4)) {
    std::snprintf(text, sizeof text, "%.3g", value);
  } else if (thousands && std::fabs(value) >= 1000.0 && std::fmod(value, 1000.0) == 0.0) {
    std::snprintf(text, sizeof text, "%gk", value / 1000.0);
  } else {
    std::snprintf(text, sizeof text, "%g", value);
  }
  return text;
}
