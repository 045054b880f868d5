#pragma once

#include "core/model/documents.h"

#include <QString>

namespace velmora {

// The starter program text of a page's style: the page name in a first line, then a short German
// example of the style. Network styles (fup, kop) have none: their pages hold networks.
class LogicTemplates {
 public:
  // A blank name is written as "Logik".
  static QString forStyle(LogicStyle style, const QString& name);
};

}  // namespace velmora
