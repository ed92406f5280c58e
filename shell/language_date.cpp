/*
 * Builds a full date without its weekday by editing the locale's own long format, so the order of
 * day, month and year stays the language's.
 */
#include "shell/language_date.h"

#include <QRegularExpression>

namespace tavo {

QLocale localeOfLanguage(std::string_view code) {
  const QString name = QString::fromLatin1(code.data(), static_cast<qsizetype>(code.size())).toLower();
  // Britain is named because English alone would give the American order, month first.
  if (name == QStringLiteral("en")) return QLocale(QLocale::English, QLocale::UnitedKingdom);
  const QLocale::Language language = QLocale::codeToLanguage(name);
  return language == QLocale::AnyLanguage ? QLocale::c() : QLocale(language);
}

QString longDate(const QDate& date, std::string_view languageCode) {
  const QLocale locale = localeOfLanguage(languageCode);
  // The locale's long format less its weekday and the separator after it.
  QString format = locale.dateFormat(QLocale::LongFormat);
  // "dddd, d MMMM yyyy" becomes "d MMMM yyyy"; the trim below clears a blank left where the
  // weekday stood last.
  format.remove(QRegularExpression(QStringLiteral("dddd[,\\s]*")));
  return locale.toString(date, format.trimmed());
}

}  // namespace tavo
