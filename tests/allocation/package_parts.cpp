/*
 * Unpacks two archives into maps from entry name to content and words the first difference it
 * finds as a sentence, or returns an empty string when there is none. XML parts pass through the
 * id renumbering on the way into the map, while other entries keep their bytes as they are. Both
 * maps must be built the same way for the comparison to mean anything, so both archives go through
 * ReadComparableParts.
 */
#include "package_parts.h"

#include <cctype>
#include <string_view>
#include <vector>

#include "core/package/zip_package.h"

namespace flt::test {
namespace {

constexpr std::string_view RELATIONSHIP_ID = "rId";
constexpr std::string_view XML_PART_ENDINGS[] = {".xml", ".rels", ".vml"};

bool IsXmlPart(std::string_view name) {
    for (std::string_view ending : XML_PART_ENDINGS)
        if (name.ends_with(ending)) return true;
    return false;
}

bool IsDigit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }
bool IsNameChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_'; }

// Replaces each "rId<digits>" by the number of its first appearance in the package so far.
std::string RenumberRelationshipIds(std::string_view text, std::map<std::string, size_t, std::less<>>& seen) {
    std::string out;
    out.reserve(text.size());
    size_t at = 0;
    for (size_t found = text.find(RELATIONSHIP_ID); found != std::string_view::npos;
         found = text.find(RELATIONSHIP_ID, at)) {
        size_t end = found + RELATIONSHIP_ID.size();
        while (end < text.size() && IsDigit(text[end])) ++end;
        // An id counts only as a whole token with at least one digit: "rId" alone, "xrId3" and
        // "rId3a" are copied as they stand.
        const bool numbered = end > found + RELATIONSHIP_ID.size() && (found == 0 || !IsNameChar(text[found - 1])) &&
                              (end == text.size() || !IsNameChar(text[end]));
        out.append(text.substr(at, found - at));
        if (numbered) {
            const std::string id(text.substr(found, end - found));
            // The new number is worked out before the insertion, so the first id gets 1. A known
            // id keeps its number: rId57, rId12, rId57 become rId1, rId2, rId1.
            const auto placed = seen.try_emplace(id, seen.size() + 1).first;
            out.append(RELATIONSHIP_ID).append(std::to_string(placed->second));
        } else {
            out.append(text.substr(found, end - found));
        }
        at = end;
    }
    out.append(text.substr(at));
    return out;
}

std::string FirstDifference(const PackageParts& expected, const PackageParts& actual) {
    for (const auto& [name, content] : expected) {
        const auto other = actual.find(name);
        if (other == actual.end()) return "part " + name + " is missing";
        if (other->second != content) return "part " + name + " differs";
    }
    // Shared parts were compared above, so only names that the expected package lacks are left to
    // find.
    for (const auto& entry : actual)
        if (!expected.contains(entry.first)) return "part " + entry.first + " was added";
    return {};
}

}  // namespace

std::optional<PackageParts> ReadComparableParts(std::span<const uint8_t> archive) {
    ZipPackage zip;
    if (!zip.Open(archive)) return std::nullopt;
    PackageParts parts;
    // One numbering for the package: the ids are unique across its parts.
    std::map<std::string, size_t, std::less<>> seen;
    // The order of zip.Parts() decides the numbering, because `seen` carries over from part to
    // part.
    for (const Part& part : zip.Parts()) {
        std::vector<uint8_t> data;
        if (part.GetData(data) != ZIP_OK) return std::nullopt;
        std::string content(data.begin(), data.end());
        if (IsXmlPart(part.GetName())) content = RenumberRelationshipIds(content, seen);
        parts.emplace(part.GetName(), std::move(content));
    }
    return parts;
}

std::string DifferenceBetween(std::span<const uint8_t> expected, std::span<const uint8_t> actual) {
    const std::optional<PackageParts> expectedParts = ReadComparableParts(expected);
    if (!expectedParts) return "the untroubled package cannot be read";
    const std::optional<PackageParts> actualParts = ReadComparableParts(actual);
    if (!actualParts) return "the package cannot be read";
    return FirstDifference(*expectedParts, *actualParts);
}

}  // namespace flt::test
