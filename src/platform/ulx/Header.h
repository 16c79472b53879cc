#pragma once

#include "platform/ulx/Signature.h"
#include "platform/ulx/TokenStream.h"

#include <optional>

namespace tessara::ulx {

struct TTypedName {
    TLexeme Name;
    TLexeme Type;
};

/// The header of a program or function as it is written, its type names not yet looked up.
struct THeader {
    TLexeme Name;
    std::vector<TTypedName> Parameters;
    std::optional<TLexeme> Type;

    TSignature Signature() const;
};

/// name {"," name} ":" type
std::vector<TTypedName> ReadGroup(TTokenStream& tokens);

/// name ["(" [group {";" group}] ")"] [":" type]
THeader ReadHeader(TTokenStream& tokens);

} // namespace tessara::ulx
