#pragma once

#include <optional>
#include <string_view>

/// Which host's screens the game shows. The phone's are the game as it ships on phones (and
/// what the JNI library and headless runs show by default); the desktop window adds what a
/// desktop player expects (options, quit, no advertising) on top of them.
enum class Edition { phone, desktop };

/// The edition in effect; the phone's until a host says otherwise.
Edition edition();
/// Set once by the host before the first screen is made.
void setEdition(Edition edition);
/// "phone" or "desktop"; nullopt for anything else.
std::optional<Edition> parseEdition(std::string_view text);
/// The name `parseEdition` reads back.
const char* editionName(Edition edition);
