// Dates in the words and order of one of the catalogue's languages.
#pragma once

#include <QDate>
#include <QLocale>
#include <QString>

#include <string_view>

namespace tavo {

// The locale of a catalogue language ("it", "en", "de", "fr", "es"; English as in
// Britain); C for a code Qt does not know.
QLocale localeOfLanguage(std::string_view code);

// Day, month name and year without the weekday, as the language writes a date
// in full: "16 dicembre 2026", "16. Dezember 2026", "16 de diciembre de 2026".
QString longDate(const QDate& date, std::string_view languageCode);

}  // namespace tavo
