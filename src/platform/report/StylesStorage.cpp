#include "platform/report/StylesStorage.h"

#include "platform/core/Installation.h"
#include "platform/report/ZorStyle.h"

namespace tessara::report {
namespace {

using TMasks = TStylesStorage::TMasks;

const QString StylesFile = u"Styles.ini"_s;
const QString CentralizedSection = u"Centralized"_s;
const QString UserSection = u"User"_s;

int saveCount = 0;

/// Lines are numbered and hold name and mask as comma text, so that both may hold any sign.
TMasks ReadMasks(const TIniFile& ini, const QString& section) {
    TMasks masks;
    for (const QString& key : ini.ReadSection(section)) {
        const QStringList entry = FromCommaText(ini.ReadString(section, key));
        if (!entry.value(0).isEmpty())
            masks[entry[0]] = entry.value(1);
    }
    return masks;
}

/// An unchanged section is left alone, so that it goes on following the installed file.
void WriteMasks(TIniFile& ini, const QString& section, const TMasks& masks) {
    if (ReadMasks(ini, section) == masks)
        return;
    ini.ClearSection(section);
    int number = 0;
    for (const auto& [name, mask] : masks)
        ini.WriteString(section, QString::number(++number), ToCommaText({name, mask}));
}

QString MaskOf(const TMasks& masks, const QString& name) {
    const auto found = masks.find(name);
    return found == masks.end() ? QString() : found->second;
}

} // namespace

QString TStylesStorage::StyleNames() const {
    TMasks all = Styles().centralized;
    all.insert(m_styles.user.begin(), m_styles.user.end());
    QStringList names;
    for (const auto& [name, mask] : all)
        names.append(name);
    return JoinLines(names);
}

QString TStylesStorage::NumberFormat(const QString& name) const {
    const QString user = UserMask(name);
    return user.isEmpty() ? CentralizedMask(name) : user;
}

Ref<IZorStyle> TStylesStorage::Style(const QString& name) const {
    if (!Styles().centralized.contains(name) && !Styles().user.contains(name))
        return {};
    const Ref style = MakeRef<TZorStyle>();
    style->SetNumberFormat(NumberFormat(name));
    return style;
}

QString TStylesStorage::CentralizedMask(const QString& name) const {
    return MaskOf(Styles().centralized, name);
}

void TStylesStorage::SetCentralizedMask(const QString& name, const QString& mask) {
    // A user's own style is saved with an empty centralized mask, which must not make it central.
    if (mask.isEmpty())
        Edit().centralized.erase(name);
    else
        Edit().centralized[name] = mask;
}

QString TStylesStorage::UserMask(const QString& name) const {
    return MaskOf(Styles().user, name);
}

void TStylesStorage::SetUserMask(const QString& name, const QString& mask) {
    Edit().user[name] = mask;
}

void TStylesStorage::Save() {
    if (!m_changed)
        return;
    UpdateModuleIni(StylesFile, [this](TIniFile& ini) {
        WriteMasks(ini, CentralizedSection, m_styles.centralized);
        WriteMasks(ini, UserSection, m_styles.user);
    });
    m_changed = false;
    ++saveCount;
}

TStylesStorage::TStyles& TStylesStorage::Styles() const {
    if (!m_changed && m_readAfterSave != saveCount) {
        const TIniFile ini = LoadModuleIni(StylesFile);
        m_styles = {ReadMasks(ini, CentralizedSection), ReadMasks(ini, UserSection)};
        m_readAfterSave = saveCount;
    }
    return m_styles;
}

TStylesStorage::TStyles& TStylesStorage::Edit() {
    TStyles& styles = Styles();
    m_changed = true;
    return styles;
}

} // namespace tessara::report
