#pragma once

#include <QString>
#include <QStringList>

namespace quorvane {

class LineList;

// The lines that ListAddWrapped adds: at most about width columns each (double-byte
// characters count two), continuation lines indented by one space. The text is cut at its
// first NUL.
QStringList WrapLines(const QString &text, int width);
// Appends text to the list as wrapped lines.
void ListAddWrapped(LineList *list, const QString &text, int width);
// s with spaces in front up to n characters; s unchanged when it is already that long.
QString PadLeft(const QString &s, int n);

} // namespace quorvane
