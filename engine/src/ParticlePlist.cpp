/*
 * Turns the XML bytes of a particle description into numbers by key, a particle count and a
 * texture name, or into an error text. One pass over the top dictionary gathers the values, and
 * the required ones are checked afterwards, so key order does not matter.
 */
#include "ParticlePlist.h"

#include <pugixml.hpp>

#include <cstring>

namespace engine {

std::optional<ParticlePlist> ParticlePlist::parse(const unsigned char* data, size_t size,
                                                  std::string& error) {
    pugi::xml_document doc;
    // pugixml neither fetches nor expands external entities, so a description cannot reach
    // outside its own bytes.
    const pugi::xml_parse_result parsed = doc.load_buffer(data, size);
    if (!parsed) {
        error = std::string("not XML: ") + parsed.description();
        return std::nullopt;
    }
    const pugi::xml_node dict = doc.child("plist").child("dict");
    if (!dict) {
        error = "no <plist><dict>";
        return std::nullopt;
    }

    ParticlePlist plist;
    for (pugi::xml_node key = dict.child("key"); key; key = key.next_sibling("key")) {
        // A key's value is the element right after it. If a key is repeated, the later value wins;
        // strings other than the texture name and nested containers are skipped.
        const pugi::xml_node value = key.next_sibling();
        if (!value)
            break;
        const char* type = value.name();
        if (std::strcmp(type, "real") == 0 || std::strcmp(type, "integer") == 0) {
            plist.numbers[key.child_value()] = value.text().as_double();
        } else if (std::strcmp(type, "true") == 0 || std::strcmp(type, "false") == 0) {
            plist.numbers[key.child_value()] = type[0] == 't' ? 1 : 0;
        } else if (std::strcmp(type, "string") == 0 &&
                   std::strcmp(key.child_value(), "textureFileName") == 0) {
            plist.textureFileName = value.child_value();
        }
    }

    // Compared as a double first: a huge or NaN value must not reach the int conversion.
    const double count = plist.number("maxParticles", 0);
    // Written as a negated range because NaN fails both comparisons. A fraction passes and is cut:
    // 2.7 becomes 2, while 0.5 is refused.
    if (!(count >= 1 && count <= kMaxParticles)) {
        error = "maxParticles missing or out of range";
        return std::nullopt;
    }
    plist.maxParticles = static_cast<int>(count);
    if (plist.textureFileName.empty()) {
        error = "no textureFileName";
        return std::nullopt;
    }
    return plist;
}

double ParticlePlist::number(const char* key, double fallback) const {
    auto found = numbers.find(key);
    return found == numbers.end() ? fallback : found->second;
}

}  // namespace engine
