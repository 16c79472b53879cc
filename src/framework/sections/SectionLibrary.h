#pragma once

#include "framework/sections/ProjectSection.h"

namespace tessara {

/// The start of a library of sections: its server, built on first use, with the factories of
/// `Sections` in that order. A plug-in's Exports.cpp names it once:
///
///     TESSARA_EXPORT_SERVER(tessara::TSectionLibrary<TTuneEditor>::Server)
///
/// Registering the library writes the class entries only.
template <class... Sections>
struct TSectionLibrary {
    static TComServer& Server() {
        static TComServer server;
        [[maybe_unused]] static const bool started =
            (TProjectSection::Register<Sections>(server), ..., true);
        return server;
    }
};

} // namespace tessara
