#pragma once

#include "app/constants/frequency_special_type.h"

#include <QMap>
#include <QString>
#include <qcoro/qcorotask.h>

// Alert texts arrive as HTML fragments. Every tag is removed except line
// breaks; every form of the line-break tag ("<br>", "<br/>", "<br />", in any
// case) becomes a new-line character.
QString removeHtmlTags(const QString& text);

// As removeHtmlTags, with each line break becoming one blank.
QString removeAllHtmlTags(const QString& text);

// Every "| " becomes a new-line character.
QString replaceString(const QString& text);

// Title of a report-notification page: "Dashboard / On Demand" for module 1
// with onDemand. Unknown modules and special types give "None" for their part.
QString getPageTitle(int moduleId, FrequencySpecialType specialType);

// The centre point of a country from the built-in table: {"latitude", "longitude"} as the
// shortest decimal texts that read back to the same numbers. The name must equal a key
// exactly (capitals, blanks); an unknown name gives two empty texts.
QMap<QString, QString> getCountryLatLng(const QString& countryName);

// The table's answer when it has both texts; otherwise the first position the platform
// geocoder finds for the name (a whole number written with ".0"). Never fails: no geocoder,
// no position or a failed lookup give two empty texts.
QCoro::Task<QMap<QString, QString>> getCoordinatesFromCountry(QString countryName);
