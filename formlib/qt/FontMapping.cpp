#include "FontMapping.h"

#include <QFontDatabase>
#include <algorithm>
#include <cmath>

#include "Conversions.h"

namespace formlib::qt {

namespace {

// Whether `family` is installed under that name, its only name in every locale. The font
// database lists its families once it is set up, which the first font drawn needs anyway;
// QFontDatabase::hasFamily would first resolve the name as a fontconfig alias, a substitution
// of its own at every start.
bool IsInstalledByItsOnlyName(const QString& family) {
  return QFontDatabase::families().contains(family, Qt::CaseInsensitive);
}

QString DefaultSansFamily() {
  return QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
}

// The descriptions' sans serif font was a bitmap font; no installed font has its widths. Of the
// installed sans fonts, Liberation Sans comes nearest: within 5% of the descriptions' text widths
// at 13 and 20 pixels ("Size Select" 65 where the description has 67, "Form Modify Select :" 183
// where it has 179), where DejaVu Sans is 6 to 14% wider. The default sans font stands in when it
// is missing.
QString NarrowSansFamily() {
  static const QString family = [] {
    const QString preferred = QStringLiteral("Liberation Sans");
    return IsInstalledByItsOnlyName(preferred) ? preferred : DefaultSansFamily();
  }();
  return family;
}

// IPAGothic is metric-compatible with the descriptions' Japanese font: both draw every half-width
// character half an em wide and every full-width one an em wide, so a Japanese text takes the
// same width in both. The installed fonts do not change while the program runs, so the search
// runs once. Under a Japanese locale Qt lists the families by their Japanese names
// ("IPAゴシック"), so the preferred font is asked for by name and the others are recognised by
// either word.
QString JapaneseGothicFamily() {
  static const QString family = [] {
    QString preferred = QStringLiteral("IPAGothic");
    if (QFontDatabase::hasFamily(preferred)) return preferred;
    for (const QString& candidate : QFontDatabase::families(QFontDatabase::Japanese)) {
      if (candidate.contains(QStringLiteral("Gothic"), Qt::CaseInsensitive) ||
          candidate.contains(QStringLiteral("ゴシック"))) {
        return candidate;
      }
    }
    return DefaultSansFamily();
  }();
  return family;
}

}  // namespace

QString QtFontFamily(std::string_view name) {
  if (name == "MS Sans Serif") return NarrowSansFamily();
  if (name == "MS Gothic") return JapaneseGothicFamily();
  return QtText(name);
}

int QtFontPixelSize(int points) {
  const double pixels = std::round(static_cast<double>(points) * TFont::kPixelsPerInch / 72.0);
  return static_cast<int>(std::clamp<double>(pixels, kMinFontPixels, kMaxFontPixels));
}

QFont QtFont(const TFont& font) {
  QFont result(QtFontFamily(font.Name()));
  result.setPixelSize(QtFontPixelSize(font.Size()));
  result.setBold((font.Style() & fsBold) != 0);
  result.setItalic((font.Style() & fsItalic) != 0);
  result.setUnderline((font.Style() & fsUnderline) != 0);
  result.setStrikeOut((font.Style() & fsStrikeOut) != 0);
  return result;
}

}  // namespace formlib::qt
