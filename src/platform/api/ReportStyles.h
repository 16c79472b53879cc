#pragma once

#include "platform/com/Dispatch.h"

namespace tessara {

inline constexpr Guid CLSID_ZorStyle = "{6B1E0C02-52A7-4D38-9F41-7C0D5E2A9B10}";
inline constexpr Guid CLSID_StylesStorage = "{6B1E0C03-52A7-4D38-9F41-7C0D5E2A9B10}";

namespace StyleFont {
enum : int { Bold = 0x01, Italic = 0x02, Underline = 0x04, StrikeOut = 0x08, NotGiven = 0x40 };
}

/// The look of report cells. Each attribute may be left open, as all are in a new style: an empty
/// text, 0 for a size or a code, -1 for a colour, StyleFont::NotGiven.
class IZorStyle : public Extends<IDispatch> {
public:
    static constexpr Guid Iid = "{6B1E0D03-52A7-4D38-9F41-7C0D5E2A9B10}";
    static const TInterfaceInfo& Members();
    static constexpr int FirstSide = 1;
    static constexpr int LastSide = 4;

    virtual QString FontName() const = 0;
    virtual void SetFontName(const QString& value) = 0;
    virtual int FontSize() const = 0;
    virtual void SetFontSize(int value) = 0;
    virtual int FontColor() const = 0;
    virtual void SetFontColor(int value) = 0;
    virtual int FontStyle() const = 0;
    virtual void SetFontStyle(int value) = 0;
    virtual int BackColor() const = 0;
    virtual void SetBackColor(int value) = 0;
    virtual int HorzAlign() const = 0;
    virtual void SetHorzAlign(int value) = 0;
    virtual int VertAlign() const = 0;
    virtual void SetVertAlign(int value) = 0;
    virtual QString NumberFormat() const = 0;
    virtual void SetNumberFormat(const QString& value) = 0;

    virtual int BorderStyle(int side) const = 0;
    virtual void SetBorderStyle(int side, int value) = 0;
    virtual int BorderColor(int side) const = 0;
    virtual void SetBorderColor(int side, int value) = 0;

    /// Leaves every attribute open again.
    virtual void Reset() = 0;
};

/// The named styles of columns. Each has a centralized number mask, a user's mask that overrides
/// it, or both. Names ignore case; an unknown one has empty masks.
class IZorStorage : public Extends<IDispatch> {
public:
    static constexpr Guid Iid = "{6B1E0D04-52A7-4D38-9F41-7C0D5E2A9B10}";
    static const TInterfaceInfo& Members();

    /// One name on each line, sorted.
    virtual QString StyleNames() const = 0;
    /// The mask in force.
    virtual QString NumberFormat(const QString& name) const = 0;
    /// A new style object with that mask; null for an unknown name.
    virtual Ref<IZorStyle> Style(const QString& name) const = 0;

    virtual QString CentralizedMask(const QString& name) const = 0;
    virtual void SetCentralizedMask(const QString& name, const QString& mask) = 0;
    virtual QString UserMask(const QString& name) const = 0;
    virtual void SetUserMask(const QString& name, const QString& mask) = 0;
    virtual void ClearCentralized() = 0;
    virtual void ClearUser() = 0;
    /// Keeps the changes, and shows them to the other storage objects of this program.
    virtual void Save() = 0;
};

} // namespace tessara
