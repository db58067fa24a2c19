#pragma once

#include "app/constants/frequency_special_type.h"

#include <QString>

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
