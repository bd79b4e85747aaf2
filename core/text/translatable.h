#pragma once

// Marks an English text of the core for the translators' tool (lupdate reads
// the name), without needing Qt: the window looks the text up in its Spanish
// catalogue under `scope`, the command-line tool prints it as it stands.
#ifndef QT_TRANSLATE_NOOP
#define QT_TRANSLATE_NOOP(scope, text) text
#endif
