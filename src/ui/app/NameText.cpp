#include "app/NameText.h"

#include <QHash>

namespace {

// Windows-1252 for the bytes 0x80 to 0x9F; the five it leaves unassigned
// stand for themselves, as Windows reads them. Every other byte is its
// Latin-1 character. No two bytes give the same character.
constexpr char16_t kWindows1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// The shown texts of the names that are not UTF-8, with their bytes.
QHash<QString, std::string>& NotUtf8Names() {
  static QHash<QString, std::string> names;
  return names;
}

}  // namespace

QString NameText::Shown(std::string_view bytes) {
  bool ascii = true;
  for (const char c : bytes) ascii = ascii && static_cast<unsigned char>(c) < 0x80;
  if (ascii) return QString::fromLatin1(bytes.data(), static_cast<qsizetype>(bytes.size()));
  const QByteArray raw(bytes.data(), static_cast<qsizetype>(bytes.size()));
  QString text = QString::fromUtf8(raw);
  // UTF-8 exactly when it comes back to the same bytes (a byte that is no
  // UTF-8 reads as a replacement character, which writes other bytes).
  if (text.toUtf8() == raw) return text;
  text.clear();
  text.reserve(static_cast<qsizetype>(bytes.size()));
  for (const char c : bytes) {
    const auto byte = static_cast<unsigned char>(c);
    text.append(QChar(byte >= 0x80 && byte < 0xA0 ? kWindows1252High[byte - 0x80] : char16_t(byte)));
  }
  NotUtf8Names().insert(text, std::string(bytes));
  return text;
}

std::string NameText::Bytes(const QString& shown) {
  const QHash<QString, std::string>& names = NotUtf8Names();
  if (!names.isEmpty()) {
    const auto it = names.constFind(shown);
    if (it != names.cend()) return *it;
  }
  return shown.toStdString();
}

QStringList NameText::ShownList(const std::vector<std::string>& names) {
  QStringList list;
  list.reserve(static_cast<qsizetype>(names.size()));
  for (const std::string& name : names) list.append(Shown(name));
  return list;
}
