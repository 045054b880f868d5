#pragma once

// Rules of the list of logic pages: which pages a filter finds, how the page dialog's fields make
// a page, how a page is copied and what its card and header count.

#include "core/model/documents.h"

#include <QString>

#include <optional>

namespace velmora::logic {

// Pages of these styles are documented as networks; the others hold program text.
bool isNetworkStyle(LogicStyle style);

// An empty filter finds every page; otherwise the filter, ignoring case, must be part of the
// page's name, note or style code.
bool pageMatches(const LogicPage& page, const QString& filter);

// The fields of the page dialog.
struct PageFields {
  QString name;
  QString note;
  LogicStyle style = LogicStyle::st;
};

// The page the dialog saves: the edited page with the fields taken over (code and networks kept),
// or a new page "logic_{microseconds}" without code. The name and note are trimmed; a blank name
// becomes defaultName. A network page without networks gets one new network.
LogicPage pageFromFields(const std::optional<LogicPage>& edited, const PageFields& fields,
                         const QString& defaultName);

// A copy under the id "{id}_{microseconds}" named "{name} ({copyWord})", networks and their ids
// unchanged.
LogicPage copyOfPage(const LogicPage& page, const QString& copyWord);

// What a page's card and header count: its networks (network pages), else its lines, else nothing.
struct PageSize {
  enum class Kind { networks, lines, none };
  Kind kind = Kind::none;
  int count = 0;
};
PageSize pageSize(const LogicPage& page);

}  // namespace velmora::logic
