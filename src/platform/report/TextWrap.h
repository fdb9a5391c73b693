#pragma once
// Word wrap of a text into lines no wider than a width: breaks after blanks,
// a line break forces one, and a word wider than the line is cut at the
// width, so that every text comes to an end.
#include <QStringList>
#include <functional>

namespace orv::report {

QStringList wrapToWidth(const QString& text, double width, const std::function<double(const QString&)>& measure);

}  // namespace orv::report
