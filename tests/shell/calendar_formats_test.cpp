// The calendar for other programs: json, csv and markdown read back by readers of their own and
// set against the text listing, day by day and field by field.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <utility>

#include "base/strings.h"
#include "calendar/day_of_year.h"
#include "tests/shell/run_nimbo.h"
#include "tests/support/process.h"
#include "tests/support/temp_dir.h"

namespace nimbo::shell {
namespace {

using testing::OutputLines;

// A json value; the numbers nimbo writes are integers.
struct Json {
  enum class Kind { kNull, kNumber, kString, kArray, kObject } kind = Kind::kNull;
  long long number = 0;
  std::string text;
  std::vector<Json> items;         // of an array, or the values of an object's members
  std::vector<std::string> names;  // of an object's members, in their order

  const Json& operator[](const std::string& key) const {
    for (std::size_t i = 0; i < names.size(); ++i) {
      if (names[i] == key) return items[i];
    }
    ADD_FAILURE() << "no field " << key;
    static const Json kNone;
    return kNone;
  }
  bool IsNull() const { return kind == Kind::kNull; }
};

// A strict reader (RFC 8259): nothing left over, no trailing commas, only the escapes it allows.
class JsonReader {
 public:
  explicit JsonReader(std::string_view text) : text_(text) {}

  std::optional<Json> ReadAll() {
    auto value = Value();
    Blanks();
    if (!value || at_ != text_.size()) return std::nullopt;
    return value;
  }

 private:
  void Blanks() {
    while (at_ < text_.size() &&
           std::string_view(" \t\r\n").find(text_[at_]) != std::string_view::npos) {
      ++at_;
    }
  }
  bool Take(char c) {
    Blanks();
    if (at_ < text_.size() && text_[at_] == c) {
      ++at_;
      return true;
    }
    return false;
  }
  bool TakeWord(std::string_view word) {
    if (text_.substr(at_, word.size()) != word) return false;
    at_ += word.size();
    return true;
  }

  std::optional<Json> Value() {
    Blanks();
    if (at_ >= text_.size()) return std::nullopt;
    Json value;
    const char c = text_[at_];
    if (c == '{') return Object();
    if (c == '[') return Array();
    if (c == '"') {
      value.kind = Json::Kind::kString;
      if (!String(value.text)) return std::nullopt;
      return value;
    }
    if (TakeWord("null")) return value;
    const std::size_t start = at_;
    if (text_[at_] == '-') ++at_;
    while (at_ < text_.size() && text_[at_] >= '0' && text_[at_] <= '9') ++at_;
    if (at_ == start || text_[at_ - 1] == '-') return std::nullopt;
    value.kind = Json::Kind::kNumber;
    value.number = std::stoll(std::string(text_.substr(start, at_ - start)));
    return value;
  }

  bool String(std::string& out) {
    ++at_;  // the opening quote
    while (at_ < text_.size()) {
      const char c = text_[at_++];
      if (c == '"') return true;
      if (static_cast<unsigned char>(c) < 0x20) return false;
      if (c != '\\') {
        out += c;
        continue;
      }
      if (at_ >= text_.size()) return false;
      const char e = text_[at_++];
      const std::string_view simple = "\"\\/bfnrt";
      if (const auto i = simple.find(e); i != std::string_view::npos) {
        out += "\"\\/\b\f\n\r\t"[i];
      } else if (e == 'u' && at_ + 4 <= text_.size()) {
        const long code = std::strtol(std::string(text_.substr(at_, 4)).c_str(), nullptr, 16);
        at_ += 4;
        if (code >= 0x80) return false;  // nimbo escapes only control characters
        out += static_cast<char>(code);
      } else {
        return false;
      }
    }
    return false;
  }

  std::optional<Json> Array() {
    ++at_;
    Json array;
    array.kind = Json::Kind::kArray;
    if (Take(']')) return array;
    do {
      auto item = Value();
      if (!item) return std::nullopt;
      array.items.push_back(*item);
    } while (Take(','));
    if (!Take(']')) return std::nullopt;
    return array;
  }

  std::optional<Json> Object() {
    ++at_;
    Json object;
    object.kind = Json::Kind::kObject;
    if (Take('}')) return object;
    do {
      Blanks();
      std::string name;
      if (at_ >= text_.size() || text_[at_] != '"' || !String(name) || !Take(':')) {
        return std::nullopt;
      }
      auto value = Value();
      if (!value) return std::nullopt;
      object.names.push_back(name);
      object.items.push_back(*value);
    } while (Take(','));
    if (!Take('}')) return std::nullopt;
    return object;
  }

  std::string_view text_;
  std::size_t at_ = 0;
};

// The records of a csv text with ";" between fields (RFC 4180 quoting, a line feed per record).
std::optional<std::vector<std::vector<std::string>>> ReadCsv(const std::string& text) {
  std::vector<std::vector<std::string>> records;
  std::vector<std::string> record;
  std::string field;
  bool quoted = false;  // inside the quotes of a field
  bool closed = false;  // after them
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (quoted) {
      if (c != '"') {
        field += c;
      } else if (i + 1 < text.size() && text[i + 1] == '"') {
        field += '"';
        ++i;
      } else {
        quoted = false;
        closed = true;
      }
    } else if (c == ';' || c == '\n') {
      record.push_back(field);
      field.clear();
      closed = false;
      if (c == '\n') records.push_back(std::exchange(record, {}));
    } else if (closed || (c == '"' && !field.empty())) {
      return std::nullopt;  // text after the closing quote, or a quote inside a plain field
    } else if (c == '"') {
      quoted = true;
    } else {
      field += c;
    }
  }
  if (quoted || closed || !field.empty() || !record.empty()) return std::nullopt;
  return records;
}

std::string Text(const Json& value) {
  return value.kind == Json::Kind::kNumber ? std::to_string(value.number) : value.text;
}

// The date line of one half as nimbo datum prints it, made from its fields alone; the fields
// checked against each other on the way.
std::string DateLine(const Json& half) {
  const int tag = static_cast<int>(half["Tag"].number);
  const int monat = static_cast<int>(half["Monat"].number);
  EXPECT_EQ(half["Datum"].text, std::to_string(tag) + calendar::MonatsKuerzel(monat));
  EXPECT_EQ(half["Jahrestext"].text.rfind(std::to_string(std::llabs(half["Jahr"].number)), 0), 0u)
      << half["Jahrestext"].text;
  std::string line = half["Wochentag"].text + " " + base::PadLeft(half["Datum"].text, 5, ' ') +
                     " " + half["Jahrestext"].text;
  if (!half["Mada"].text.empty()) line += " " + half["Mada"].text.substr(0, 3);
  return line;
}

// The two-column line of the listing, made from the fields of a day.
std::string ListingLine(const Json& day) {
  const std::string& text = day["Datumstext"].text;
  const std::size_t first = text.find('.');
  const std::size_t second = text.find('.', first + 1);
  const auto two = [](const std::string& part) { return part.size() == 1 ? "0" + part : part; };
  EXPECT_EQ(day["Datum"].text, text.substr(second + 1) + "-" +
                                   two(text.substr(first + 1, second - first - 1)) + "-" +
                                   two(text.substr(0, first)));
  const Json& morning = day["Vormittags"];
  const Json& afternoon = day["Nachmittags"];
  std::string line =
      base::PadLeft(text, 11, ' ') + (day["Mond"].text.empty() ? " " : day["Mond"].text) + " " +
      day["Wochentag"].text + " " + base::PadRight(DateLine(morning).substr(0, 20), 23, ' ');
  if (!afternoon.IsNull()) line += base::PadRight(DateLine(afternoon).substr(0, 20), 23, ' ');
  line += morning["Novadi"].text;
  if (!afternoon.IsNull()) line += "/" + afternoon["Novadi"].text;
  return line;
}

const std::vector<std::string> kDayFields = {"Datum", "Datumstext", "Wochentag", "Mond"};
const std::vector<std::string> kHalfFields = {"Datum",      "Tag",       "Monat", "Jahr",
                                              "Jahrestext", "Wochentag", "Mada",  "Novadi"};

// The csv head: the day's fields, then those of each half under its name.
std::vector<std::string> CsvHead(bool with_half) {
  std::vector<std::string> head = kDayFields;
  if (with_half) head.push_back("Halbtag");
  for (const char* half : {"Vormittags", "Nachmittags"}) {
    for (const std::string& field : kHalfFields) head.push_back(std::string(half) + "." + field);
  }
  return head;
}

// A json day as a csv record: the same fields in the order of the head, null halves empty.
std::vector<std::string> AsRecord(const Json& day, bool with_half) {
  std::vector<std::string> record;
  for (const std::string& field : kDayFields) record.push_back(Text(day[field]));
  if (with_half) record.push_back(day["Halbtag"].text);
  for (const char* name : {"Vormittags", "Nachmittags"}) {
    const Json& half = day[name];
    EXPECT_TRUE(half.IsNull() || half.names.size() == kHalfFields.size());
    for (const std::string& field : kHalfFields)
      record.push_back(half.IsNull() ? "" : Text(half[field]));
  }
  EXPECT_EQ(day.names.size(), kDayFields.size() + (with_half ? 1 : 0) + 2);
  return record;
}

Json ParsedJson(const std::string& out) {
  const auto json = JsonReader(out).ReadAll();
  EXPECT_TRUE(json.has_value()) << out;
  return json.value_or(Json{});
}

// January 2026, and the days around the change of July 1996 and of 1995 to 1996, in settings
// with weekday codes of their own.
const std::vector<std::vector<std::string>> kCalendars = {
    {"--von", "1.1.2026", "--bis", "31.1.2026"},
    {"--von", "25.6.1996", "--bis", "5.7.1996", "--umrechnung", "1", "--jahresrechnung", "4"},
    {"--von", "30.12.1995", "--bis", "2.1.1996", "--umrechnung", "4", "--jahresrechnung", "3"},
};

std::vector<std::string> With(std::vector<std::string> args, std::vector<std::string> more) {
  args.insert(args.end(), more.begin(), more.end());
  return args;
}

TEST(CalendarFormats, JsonCsvAndMarkdownHoldTheDaysAndFieldsOfTheListing) {
  testing::TempDir dir;
  for (const auto& range : kCalendars) {
    const auto base = With({"kalender", "--zweispaltig"}, range);
    const auto text = Nimbo(base);
    ASSERT_EQ(text.exit_code, 0) << text.err;
    const std::vector<std::string> listing = OutputLines(text.out);

    const auto json_run = Nimbo(With(base, {"--format", "json"}));
    EXPECT_EQ(json_run.exit_code, 0);
    EXPECT_EQ(json_run.err, "");
    const Json json = ParsedJson(json_run.out);
    EXPECT_EQ(Text(json["umrechnung"]), range.size() > 4 ? range[5] : "2");
    EXPECT_EQ(Text(json["jahresrechnung"]), range.size() > 4 ? range[7] : "1");
    const std::vector<Json>& days = json["tage"].items;
    ASSERT_EQ(days.size(), listing.size()) << range[1];
    for (std::size_t i = 0; i < days.size(); ++i) {
      EXPECT_EQ(ListingLine(days[i]), listing[i]);
    }

    const auto csv = ReadCsv(Nimbo(With(base, {"--format", "csv"})).out);
    ASSERT_TRUE(csv.has_value());
    ASSERT_EQ(csv->size(), days.size() + 1);
    EXPECT_EQ((*csv)[0], CsvHead(false));
    for (std::size_t i = 0; i < days.size(); ++i)
      EXPECT_EQ((*csv)[i + 1], AsRecord(days[i], false));

    // The table: a head, its rule, then a row per day with the listing's texts.
    const auto table = OutputLines(Nimbo(With(base, {"--format", "markdown"})).out);
    ASSERT_EQ(table.size(), days.size() + 2);
    EXPECT_EQ(table[0], "| Datum | Wochentag | Mond | Vormittags | Nachmittags | Novadisch |");
    EXPECT_EQ(table[1], "|---|---|---|---|---|---|");
    for (std::size_t i = 0; i < days.size(); ++i) {
      const Json& day = days[i];
      const Json& afternoon = day["Nachmittags"];
      std::string novadi = day["Vormittags"]["Novadi"].text;
      if (!afternoon.IsNull()) novadi += "/" + afternoon["Novadi"].text;
      EXPECT_EQ(table[i + 2], "| " + day["Datumstext"].text + " | " + day["Wochentag"].text +
                                  " | " + day["Mond"].text + " | " + DateLine(day["Vormittags"]) +
                                  " | " + (afternoon.IsNull() ? "" : DateLine(afternoon)) + " | " +
                                  novadi + " |");
    }
  }
}

// One calendar in every form: the listing of one column stays as it is, the other forms still
// give one row per real day; the files are written as without a form.
TEST(CalendarFormats, EveryFormSavesAndExportsAndOnlyTheListingPrints) {
  testing::TempDir dir;
  const std::vector<std::string> base = {"kalender", "--von",    "30.6.1996",
                                         "--bis",    "1.7.1996", "--einspaltig"};
  const auto text = Nimbo(With(base, {"--speichern", "TEXT.AGK", "--ical", "text.ics"}));
  ASSERT_EQ(text.exit_code, 0);
  EXPECT_EQ(OutputLines(text.out).size(), 3u);
  for (const char* format : {"csv", "json", "markdown"}) {
    const auto run =
        Nimbo(With(base, {"--format", format, "--speichern", "K.AGK", "--ical", "k.ics"}));
    EXPECT_EQ(run.exit_code, 0) << format;
    EXPECT_EQ(run.err, "") << format;
    EXPECT_EQ(dir.Read("K.AGK"), dir.Read("TEXT.AGK")) << format;
    // The export carries the moment of its making, which the fixed clock holds.
    EXPECT_EQ(dir.Read("k.ics"), dir.Read("text.ics")) << format;
    EXPECT_EQ(run.out, Nimbo(With(base, {"--format", format})).out) << format;
  }
  EXPECT_EQ(ParsedJson(Nimbo(With(base, {"--format", "json"})).out)["tage"].items.size(), 2u);
  struct Refused {
    std::vector<std::string> more;
    const char* message;
  };
  const Refused refused[] = {
      {{"--format", "json", "--drucken"},
       "--drucken druckt die Liste: ohne --format und ohne --cp437.\n"},
      {{"--format", "csv", "--cp437"}, "--format csv gibt UTF-8 aus: ohne --cp437.\n"},
      {{"--format", "xml"}, "Unbekanntes Format: xml\n"},
  };
  for (const Refused& r : refused) {
    const auto run = Nimbo(With(base, r.more));
    EXPECT_EQ(run.exit_code, 2) << r.message;
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, r.message);
  }
}

// nimbo datum gives the row of its day as kalender gives it, with the half it is about.
TEST(CalendarFormats, DatumGivesTheRowsOfItsDaysWithTheirHalf) {
  testing::TempDir dir;
  const Json day =
      ParsedJson(Nimbo({"kalender", "--von", "1.1.1996", "--bis", "2.1.1996", "--format", "json"})
                     .out)["tage"]
          .items[0];
  struct Case {
    std::vector<std::string> args;
    std::vector<std::string> halves;  // of the rows, in order
  };
  const Case cases[] = {
      {{"datum", "1.1.1996"}, {"vormittags"}},
      {{"datum", "1.1.1996", "--nachmittags"}, {"nachmittags"}},
      {{"datum", "24PRA 26nH"}, {"nachmittags"}},
      {{"datum", "Er 23PRA 26nH Hel"}, {"vormittags"}},
      {{"datum", "30FIR 30nH", "--umrechnung", "4"}, {"", ""}},
  };
  for (const Case& c : cases) {
    const auto json_run = Nimbo(With(c.args, {"--format", "json"}));
    EXPECT_EQ(json_run.exit_code, 0) << c.args[1];
    const Json json = ParsedJson(json_run.out);
    const std::vector<Json>& rows = json["tage"].items;
    ASSERT_EQ(rows.size(), c.halves.size()) << c.args[1];
    const auto csv = ReadCsv(Nimbo(With(c.args, {"--format", "csv"})).out);
    ASSERT_TRUE(csv && csv->size() == rows.size() + 1) << c.args[1];
    EXPECT_EQ((*csv)[0], CsvHead(true));
    for (std::size_t i = 0; i < rows.size(); ++i) {
      EXPECT_EQ(rows[i]["Halbtag"].text, c.halves[i]) << c.args[1];
      EXPECT_EQ((*csv)[i + 1], AsRecord(rows[i], true)) << c.args[1];
    }
    if (c.halves[0] != "") {
      std::vector<std::string> expected = AsRecord(day, false);
      std::vector<std::string> got = AsRecord(rows[0], true);
      got.erase(got.begin() + 4);
      EXPECT_EQ(got, expected) << c.args[1];
    }
  }
  EXPECT_EQ(
      OutputLines(Nimbo({"datum", "30FIR 30nH", "--umrechnung", "4", "--format", "markdown"}).out),
      (std::vector<std::string>{
          "| Datum | Wochentag | Mond | Halbtag | Vormittags | Nachmittags | Novadisch |",
          "|---|---|---|---|---|---|---|", "| 30.1.2000 | So |  |  | PR 30FIR 30nH |  | 5T08G |",
          "| 31.1.2000 | Mo |  |  | PR 30FIR 30nH |  | 5T08G |"}));
}

}  // namespace
}  // namespace nimbo::shell
