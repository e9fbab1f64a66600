#pragma once

/// The version printed by `morvalen --version`.
const char* gameVersion();
