/*
 * Turns a JSON document into indented text by trying each value flat on one line and breaking it
 * up only when it is too wide. The Writer's put calls itself for the members of a broken object or
 * array, while marked arrays and point lists end the recursion and print their items flat. Keys
 * come out in the order in which the document holds them.
 */
#include "tools/courses/json_writer.h"

#include <algorithm>

namespace carsim::courses {
namespace {

using json = nlohmann::ordered_json;

// Characters, not bytes, so a Persian label wraps where a Latin one of the same length would.
size_t width(const std::string& text) {
    // A byte of the form 10xxxxxx continues a UTF-8 character and is skipped, so a two-byte letter
    // counts as 1.
    return static_cast<size_t>(std::count_if(
        text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

std::string oneLine(const json& value) {
    if (value.is_object()) {
        if (value.empty()) return "{}";
        std::string text = "{ ";
        bool first = true;
        for (const auto& [key, item] : value.items()) {
            text += (first ? "" : ", ") + json(key).dump() + ": " + oneLine(item);
            first = false;
        }
        return text + " }";
    }
    if (value.is_array()) {
        std::string text = "[";
        for (size_t i = 0; i < value.size(); ++i) text += (i ? ", " : "") + oneLine(value[i]);
        return text + "]";
    }
    return value.dump(-1, ' ', false);
}

// Holds for four or more items of exactly three numbers each; a shorter list that does not fit
// goes one item a line.
bool isPointList(const json& value) {
    return value.size() > 3 && std::all_of(value.begin(), value.end(), [](const json& item) {
               return item.is_array() && item.size() == 3 &&
                      std::all_of(item.begin(), item.end(), [](const json& n) { return n.is_number(); });
           });
}

class Writer {
public:
    explicit Writer(const std::set<const json*>& itemPerLine) : itemPerLine_(itemPerLine) {}

    void put(const json& value, size_t indent, const std::string& lead, bool comma) {
        const std::string pad(indent, ' ');
        const std::string end = comma ? "," : "";
        const std::string flat = lead + oneLine(value) + end;
        // Scalars and empty containers cannot be broken up, so they take one line even when too
        // wide.
        const bool nested = (value.is_object() || value.is_array()) && !value.empty();
        if (!nested || indent + width(flat) <= kLineWidth) {
            line(pad + flat);
        } else if (value.is_object()) {
            line(pad + lead + "{");
            size_t i = 0;
            for (const auto& [key, item] : value.items())
                put(item, indent + 2, json(key).dump() + ": ", ++i < value.size());
            line(pad + "}" + end);
        } else if (itemPerLine_.contains(&value)) {
            line(pad + lead + "[");
            for (size_t i = 0; i < value.size(); ++i)
                line(pad + "  " + oneLine(value[i]) + (i + 1 < value.size() ? "," : ""));
            line(pad + "]" + end);
        } else if (isPointList(value)) {
            line(pad + lead + "[");
            packed(value, indent + 2);
            line(pad + "]" + end);
        } else {
            line(pad + lead + "[");
            for (size_t i = 0; i < value.size(); ++i) put(value[i], indent + 2, "", i + 1 < value.size());
            line(pad + "]" + end);
        }
    }

    std::string text() const { return text_; }

private:
    void line(const std::string& text) { text_ += text + "\n"; }

    void packed(const json& points, size_t indent) {
        std::string row;
        for (size_t i = 0; i < points.size(); ++i) {
            const std::string item = oneLine(points[i]) + (i + 1 < points.size() ? "," : "");
            // The 1 is the space before the item. An empty row takes its first item however wide,
            // so no blank line is written.
            if (!row.empty() && indent + width(row) + 1 + width(item) > kLineWidth) {
                line(std::string(indent, ' ') + row);
                row.clear();
            }
            row += (row.empty() ? "" : " ") + item;
        }
        line(std::string(indent, ' ') + row);
    }

    // Arrays are marked by address, so the document must not be copied or changed between marking
    // and writing.
    const std::set<const json*>& itemPerLine_;
    std::string text_;
};

}  // namespace

std::string writeScene(const json& document, const std::set<const json*>& itemPerLine) {
    Writer writer(itemPerLine);
    writer.put(document, 0, "", false);
    return writer.text();
}

}  // namespace carsim::courses
