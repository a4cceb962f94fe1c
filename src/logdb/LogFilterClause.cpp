/*
 * Turns a LogFilter into the WHERE clause of a statement on `log` and binds its values to the
 * statement afterwards. The constructor checks the dates, escapes a device name, and decides which
 * of ?1 to ?4 the text uses. bind() must then be called on a statement prepared from sql(), and it
 * binds only those parameters. The clause keeps a reference to the filter, so the filter must
 * outlive it.
 */
#include "logdb/LogFilterClause.h"

#include <chrono>
#include <cstdint>
#include <vector>

#include <sqlite3.h>

#include "logdb/LogDatabase.h"
#include "logdb/SqliteStatement.h"

namespace quorvane {

namespace {

// Throws rather than returning false, so a bad range stops the constructor before any statement is
// prepared.
void require_iso_date(const std::string& text) {
    if (!is_iso_date(text)) {
        throw LogDatabaseError("log filter: \"" + text + "\" is not a date of the form YYYY-MM-DD");
    }
}

// A condition that holds exactly where `column LIKE '%'` does, without a call of the LIKE
// function for every row, which was a sixth of a large read: '%' matches every value but
// NULL, and but a BLOB where the engine is built not to match BLOBs (a BLOB sorts after every
// other value but NULL). The "+" keeps the indexes out of it.
std::string matches_everything(const char* column) {
    // The compile option belongs to the linked engine, so it is read once per process.
    static const bool blobs_excluded = sqlite3_compileoption_used("LIKE_DOESNT_MATCH_BLOBS") != 0;
    return std::string("+") + column + (blobs_excluded ? " < x''" : " IS NOT NULL");
}

}  // namespace

// The shape and digits are checked first, so that std::stoi below only ever sees digits and never
// throws.
bool is_iso_date(const std::string& text) {
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') return false;
    for (size_t i : {0u, 1u, 2u, 3u, 5u, 6u, 8u, 9u}) {
        if (text[i] < '0' || text[i] > '9') return false;
    }
    auto number = [&](size_t at, size_t len) { return std::stoi(text.substr(at, len)); };
    // For example, "2023-02-29" becomes year 2023, month 2, day 29, and ok() is false because 2023
    // is not a leap year.
    std::chrono::year_month_day date{std::chrono::year(number(0, 4)),
                                     std::chrono::month(static_cast<unsigned>(number(5, 2))),
                                     std::chrono::day(static_cast<unsigned>(number(8, 2)))};
    // std::chrono accepts year 0, so 0000 is refused here.
    return date.ok() && number(0, 4) > 0;
}

std::string like_pattern_of_name(const std::string& name) {
    std::string pattern;
    pattern.reserve(name.size());
    for (char c : name) {
        // The backslash is doubled too, so that it stays literal under ESCAPE '\'. For example,
        // "a_b\c" becomes "a\_b\\c".
        if (c == '%' || c == '_' || c == '\\') pattern += '\\';
        pattern += c;
    }
    return pattern;
}

// A device name is always bound, even "%", because its escaped form "\%" matches only a literal
// percent sign. A raw pattern is bound only when it is not "%" alone.
LogFilterClause::LogFilterClause(const LogFilter& filter, DateLookup lookup, bool names_are_text)
    : m_filter(filter),
      m_device_pattern(filter.device_is_name ? like_pattern_of_name(filter.device_pattern)
                                             : filter.device_pattern),
      m_device_bound(filter.device_is_name || filter.device_pattern != "%"),
      m_user_bound(filter.user_pattern != "%"),
      m_dates_bound(filter.dates && lookup != DateLookup::whole_log) {
    std::vector<std::string> conditions;
    if (m_device_bound) {
        conditions.emplace_back(filter.device_is_name ? "Deventry LIKE ?1 ESCAPE '\\'"
                                                      : "Deventry LIKE ?1");
    } else if (!names_are_text) {
        conditions.push_back(matches_everything("Deventry"));
    }
    if (m_user_bound) {
        conditions.emplace_back("usera LIKE ?2");
    } else if (!names_are_text) {
        conditions.push_back(matches_everything("usera"));
    }
    // Dates are checked even for whole_log, which adds no condition.
    if (filter.dates) {
        require_iso_date(filter.dates->from);
        require_iso_date(filter.dates->to);
        if (lookup == DateLookup::start_index)
            conditions.emplace_back("startdate BETWEEN ?3 AND ?4");
        if (lookup == DateLookup::table_scan)
            conditions.emplace_back("+startdate BETWEEN ?3 AND ?4");
    }
    // With no conditions, m_sql stays empty and the statement has no WHERE at all.
    for (const std::string& condition : conditions) {
        m_sql += m_sql.empty() ? "WHERE " : " AND ";
        m_sql += condition;
    }
}

// Parameters that sql() does not contain are left unbound.
void LogFilterClause::bind(SqliteStatement& statement) const {
    if (m_device_bound) statement.bind(1, m_device_pattern);
    if (m_user_bound) statement.bind(2, m_filter.user_pattern);
    if (m_dates_bound) statement.bind(3, m_filter.dates->from).bind(4, m_filter.dates->to);
}

}  // namespace quorvane
