/*
 * Tests glyph coverage one code point at a time, trying the base font before the installed
 * families of each writing system in turn.
 */
#include "widgets/CaptionFont.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QList>
#include <QStringList>

bool FontCoversText(const QFont& font, const QString& text) {
  const QFontMetrics metrics(font);
  // UCS-4 keeps a character beyond the basic plane whole instead of splitting it into two
  // surrogates.
  for (const char32_t c : text.toUcs4()) {
    if (QChar::isSpace(c)) continue;
    if (!metrics.inFontUcs4(c)) return false;
  }
  // Empty or all-blank text ends here, so it keeps the base font.
  return true;
}

QFont CaptionFont(const QFont& base, const QString& caption) {
  if (FontCoversText(base, caption)) return base;
  for (const QFontDatabase::WritingSystem system :
       {QFontDatabase::TraditionalChinese, QFontDatabase::SimplifiedChinese, QFontDatabase::Japanese,
        QFontDatabase::Korean}) {
    for (const QString& family : QFontDatabase::families(system)) {
      QFont font(base);
      font.setFamilies({family});
      if (FontCoversText(font, caption)) return font;
    }
  }
  return base;
}
