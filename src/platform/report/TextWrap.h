#pragma once
// Word wrap of a text into lines no wider than a width: breaks after blanks,
// a line break forces one, and a word wider than the line is cut at the
// width, so that every text comes to an end.
#include <QStringList>
#include <functional>

namespace orv::report {

using Measure = std::function<double(const QString&)>;

QStringList wrapToWidth(const QString& text, double width, const Measure& measure);

// What a box that cannot grow shows of a text: the text itself when it fits
// on one line; otherwise the lines of its word wrap that the box's height
// holds, at least the first, joined by line breaks. Lines break after
// blanks only: a word wider than the box stays whole (an amount is never
// cut short), as a painter that wraps at words would draw it.
QString fitToBox(const QString& text, double width, double height, double lineHeight, const Measure& measure);

}  // namespace orv::report
