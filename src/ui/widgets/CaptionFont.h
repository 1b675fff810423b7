#pragma once

#include <QFont>
#include <QString>

// Whether a font (with the fallback fonts the system gives it) can draw
// every character of a text; blanks need no glyph.
bool FontCoversText(const QFont& font, const QString& text);

// The font to draw a caption in: `base` when it holds every character of
// the caption, otherwise the first installed Chinese, Japanese or Korean
// family that does (at the size and weight of `base`), otherwise `base`.
QFont CaptionFont(const QFont& base, const QString& caption);
