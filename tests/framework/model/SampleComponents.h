#pragma once

#include "platform/com/rtti/Published.h"

namespace tessara::test {

struct TSampleFont : TPersistent {
    QString name;
    int size = 8;
};

struct TSampleFonts : TCollection {
    int ItemCount() const override { return static_cast<int>(items.size()); }
    QObject& ItemAt(int index) const override { return *items[index]; }
    QObject& AddItem() override { return *items.emplace_back(std::make_unique<TSampleFont>()); }
    void ClearItems() override { items.clear(); }

    std::vector<std::unique_ptr<TSampleFont>> items;
};

/// Has a property of every kind.
struct TSample : QObject {
    enum class Align { None, Top, Client };

    int Area() const { return 42; }
    void Clicked(int amount) { color += amount; }

    QString mask;
    int color = 0;
    Align align = Align::None;
    int anchors = 0;
    bool visible = true;
    double scale = 1;
    QChar sign = u'*';
    qint64 big = 0;
    QStringList lines;
    TSampleFont font;
    TSampleFonts fonts;
    TSample* next = nullptr;
    Event<int> OnClick;
};

inline const TClassInfo SampleFontClass{
    Binding<TSampleFont>(),
    u"TSampleFont",
    u"TPersistent",
    {Published(u"Face", &TSampleFont::name), Published(u"Size", &TSampleFont::size).Default(8)}};

inline const TClassInfo SampleClass{
    Binding<TSample>(),
    u"TSample",
    u"TComponent",
    {
        Published(u"Mask", &TSample::mask),
        Published(u"Color", &TSample::color).Type(u"TColor").Default(0),
        Published(u"Align", &TSample::align).Enum({u"TAlign", u"alNone alTop alClient"}),
        Published(u"Anchors", &TSample::anchors).SetOf({u"TAnchors", u"akLeft akTop akRight"}),
        Published(u"Visible", &TSample::visible).Default(true),
        Published(u"Scale", &TSample::scale).StoredIf<TSample>(&TSample::visible),
        Published(u"Sign", &TSample::sign),
        Published(u"Big", &TSample::big),
        Published(u"Lines", &TSample::lines),
        Published(u"Font", &TSample::font),
        Published(u"Fonts", &TSample::fonts),
        Published(u"Next", &TSample::next),
        Published(u"Area", &TSample::Area),
        Published(u"OnClick", &TSample::OnClick).Type(u"TClickEvent"),
    },
    {PublishedMethod(u"Clicked", &TSample::Clicked)}};

} // namespace tessara::test
