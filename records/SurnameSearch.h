#pragma once

#include <QString>
#include <optional>

namespace iksa {

class ExamineeRecord;

// Where a search by surname begins: at the first record (a new search) or at
// the record after the current one (a search continued).
enum class SearchStart { FirstRecord, AfterCurrent };

// Search by surname over the examinee records in their natural order. A
// surname matches when it equals `surname` whole, without regard to case
// (Czech letters included); the text is not trimmed. The rows are read
// without moving the tables; pending changes are stored first, as every
// move does.
//
// Returns the number of the first matching record from `start` on, the three
// tables moved there as a navigator move moves them. When none matches it
// returns nothing: a search from the first record puts the three tables back
// on the rows they stood on; a continued search leaves them past the last
// row (the last record shown). An empty surname finds nothing and moves
// nothing.
std::optional<int> findSurname(ExamineeRecord& record, const QString& surname, SearchStart start);

} // namespace iksa
