// Framed panels with labelled, ticked axes on a cairo surface: a linear or logarithmic x axis and
// a linear y axis, with the mapping from data to the panel's pixels.
#pragma once

#include <cairo.h>

#include <string>
#include <vector>

struct Axis {
  double low, high;
  bool logarithmic = false;
  std::string label;       // with its unit
  std::string shortLabel;  // where the label does not fit beside the panel: the unit alone
  bool thousands = true;   // round thousands labelled "2k"
};

class Panel {
 public:
  // The area inside the margins that the axes' labels take; `scale` sizes the text and its
  // distances from the panel (1 at the default picture size).
  Panel(double left, double top, double width, double height, Axis x, Axis y, double scale);

  double xPixel(double x) const;
  double yPixel(double y) const;
  double left() const { return left_; }
  double right() const { return left_ + width_; }
  double top() const { return top_; }
  double bottom() const { return top_ + height_; }
  const Axis& x() const { return x_; }

  // Grid, ticks, tick labels, axis labels and frame. A tick label that would touch the one
  // before it is left out (its grid line stays).
  void drawAxes(cairo_t* cr) const;

 private:
  void drawAxisLabel(cairo_t* cr, const Axis& axis, double room, double x, double y,
                     bool vertical) const;

  double left_, top_, width_, height_;
  Axis x_, y_;
  double scale_;
};

// Round tick positions between low and high, about `count` of them: steps of 1, 2 or 5 times a
// power of ten; on a logarithmic axis the 1, 2, 5 of each decade.
std::vector<double> ticks(const Axis& axis, int count);
std::string tickText(double value, bool thousands = true);
