// `carsim components`: the reference of every class a scene file may name, from the registry itself,
// so docs/components.md cannot drift from the code.
#include <algorithm>
#include <charconv>
#include <map>
#include <memory>

#include "tools/commands.h"

namespace carsim {
namespace {

// Expects a non-empty part, since front() is read. The two general parts have fixed wordings; any
// other gets its article from its first letter, compared in lower case only: "engine" gives "an
// engine", "body" gives "a body".
std::string referenceText(std::string_view part) {
    if (part == "object") return "a path to an object";
    if (part == "referenced component") return "a path to an object with the component";
    const bool vowel = std::string_view("aeiou").find(part.front()) != std::string_view::npos;
    return std::string("a path to an object with ") + (vowel ? "an " : "a ") + std::string(part);
}

std::string kindText(const FieldInfo& field) {
    switch (field.kind) {
        case FieldKind::Number:
            return "number";
        case FieldKind::Integer:
            return "whole number";
        case FieldKind::Bool:
            return "true or false";
        case FieldKind::Text:
            return "text";
        case FieldKind::Vector:
            return "[x, y, z]";
        case FieldKind::Reference:
            return referenceText(field.part);
    }
    // Reached only by a kind outside the cases above, which leaves the cell empty.
    return {};
}

// The shortest text that reads back as the same float, as a scene file would give it.
std::string numberText(double value) {
    char text[32];
    // The narrowing to float matters: 0.1f held as a double would print as 0.10000000149011612,
    // while the float prints as 0.1. to_chars writes no terminating zero, so the string is built
    // up to the returned end.
    const auto end = std::to_chars(text, text + sizeof text, static_cast<float>(value)).ptr;
    return std::string(text, end);
}

// A JSON string; a bar is escaped for the table cell it stands in.
std::string quoted(const std::string& text) {
    std::string out = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\') out += '\\';
        // A raw line break would end the table row, so it is written as the two characters \n.
        if (c == '\n') {
            out += "\\n";
            continue;
        }
        if (c == '|') out += '\\';
        out += c;
    }
    return out + "\"";
}

// The kind is looked at before the held type because whole numbers are held as double too, and
// only the kind tells them from a Number. An Integer field whose value holds another type makes
// std::get throw.
std::string valueText(const FieldInfo& field, const FieldValue& value) {
    if (field.kind == FieldKind::Integer)
        return std::to_string(static_cast<long long>(std::get<double>(value)));
    if (const auto* number = std::get_if<double>(&value)) return numberText(*number);
    if (const auto* flag = std::get_if<bool>(&value)) return *flag ? "true" : "false";
    if (const auto* text = std::get_if<std::string>(&value)) return quoted(*text);
    if (const auto* v = std::get_if<Vec3>(&value))
        return "[" + numberText(v->x) + ", " + numberText(v->y) + ", " + numberText(v->z) + "]";
    // A value of none of the types above has no text of its own.
    return "null";
}

void writeFields(const ClassInfo& info, std::ostream& out) {
    // The defaults are read from a newly made component, so they are what its construction leaves
    // in the fields. A field without a getter is shown as null.
    const std::unique_ptr<Component> fresh = info.make();
    out << "| field | takes | default |\n|---|---|---|\n";
    for (const FieldInfo& field : info.fields) {
        const std::string shown = field.get ? valueText(field, field.get(*fresh)) : "null";
        out << "| `" << field.name << "` | " << kindText(field) << " | `" << shown << "` |\n";
    }
}

void writeClass(const ClassInfo& info, std::ostream& out) {
    out << "### `" << info.name << "`\n\n";
    if (info.fields.empty())
        out << "No fields.\n";
    else
        writeFields(info, out);
    if (!info.actions.empty()) {
        out << "\nActions:";
        for (size_t i = 0; i < info.actions.size(); ++i)
            out << (i == 0 ? " `" : ", `") << info.actions[i].name << "`";
        out << ".\n";
    }
    out << "\n";
}

// A reader's order: letters regardless of case, and numbers by value (timermission2 before
// timermission10).
bool readsBefore(std::string_view a, std::string_view b) {
    auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    size_t i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        if (isDigit(a[i]) && isDigit(b[j])) {
            // At the end of a name the search gives npos, and substr then cuts the run at the
            // name's end.
            const size_t iEnd = a.find_first_not_of("0123456789", i),
                         jEnd = b.find_first_not_of("0123456789", j);
            const std::string_view x = a.substr(i, iEnd - i), y = b.substr(j, jEnd - j);
            // Without leading zeros the longer run is the larger number, so 2 comes before 10, and
            // no run is converted to an integer that could overflow. Runs of equal length compare
            // digit by digit.
            if (x.size() != y.size()) return x.size() < y.size();
            if (x != y) return x < y;
            i += x.size();
            j += y.size();
        } else if (lower(a[i]) != lower(b[j])) {
            return lower(a[i]) < lower(b[j]);
        } else {
            ++i;
            ++j;
        }
    }
    // At least one name is used up here, so the one with nothing left comes first. When both are,
    // they differ at most in case, and the plain comparison settles it: "Car" before "car". Only
    // identical names tie, which gives the sort one fixed order.
    return a.size() - i < b.size() - j || (a.size() - i == b.size() - j && a < b);
}

constexpr const char* kIntro = R"(# Components

Every class that a scene file's `class` may name (docs/scene-format.md, "A component"), by the
folder that registers it: its fields, what each takes and the value it keeps when the file leaves
it out, and its actions, which buttons bind and scripts call. Generated from the registry by
`build/carsim components > docs/components.md`; a test fails when this file differs.

)";

}  // namespace

int writeComponents(const Registry& registry, std::ostream& out) {
    std::map<std::string, std::vector<const ClassInfo*>> byFolder;
    const std::vector<std::string> names = registry.names();
    for (const std::string& name : names) {
        // The pointer is used unchecked, relying on find() to know every name that names() lists.
        const ClassInfo* info = registry.find(name);
        byFolder[info->folder].push_back(info);
    }
    for (auto& [folder, classes] : byFolder)
        std::ranges::sort(classes, readsBefore,
                          [](const ClassInfo* info) { return std::string_view(info->name); });
    out << kIntro << names.size() << " classes.\n\n";
    // Classes registered outside a folder (a test build's fixtures) come last.
    for (const bool inFolder : {true, false}) {
        for (const auto& [folder, classes] : byFolder) {
            // The first pass skips the empty folder name and the second skips all others. One pass
            // over the map would put the empty name first, as it sorts before any other.
            if (folder.empty() == inFolder) continue;
            out << "## " << (inFolder ? "`" + folder + "/`" : std::string("Other classes")) << "\n\n";
            for (const ClassInfo* info : classes) writeClass(*info, out);
        }
    }
    return 0;
}

}  // namespace carsim
