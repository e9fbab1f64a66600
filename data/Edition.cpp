/*
 * Keeps the edition in one process-wide variable without locking, and converts editions to and
 * from their exact, case-sensitive names.
 */
#include "data/Edition.h"

namespace {

Edition current = Edition::phone;

}  // namespace

Edition edition() {
    return current;
}

void setEdition(Edition edition) {
    current = edition;
}

std::optional<Edition> parseEdition(std::string_view text) {
    if (text == "phone")
        return Edition::phone;
    if (text == "desktop")
        return Edition::desktop;
    return std::nullopt;
}

const char* editionName(Edition edition) {
    return edition == Edition::desktop ? "desktop" : "phone";
}
