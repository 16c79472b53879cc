#include "platform/ulx/StandardLibrary.h"

#include "platform/core/Errors.h"

namespace tessara::ulx {
namespace {

struct TSystemConstant {
    int Value;
    QStringView Name;
    QStringView RussianName = {};
};

constexpr TSystemConstant SystemConstants[] = {
    {-1, u"Истина"},
    {0, u"Ложь"},
    {1, u"ДА"},
    {0, u"НЕТ"},
    {0, u"varEmpty", u"ПерПусто"},
    {1, u"varNull", u"ПерНуль"},
    {2, u"varSmallint", u"ПерМалЦелое"},
    {3, u"varInteger", u"ПерЦелое"},
    {4, u"varSingle"},
    {5, u"varDouble", u"ПерДробное"},
    {6, u"varCurrency", u"ПерДеньги"},
    {7, u"varDate", u"ПерДата"},
    {8, u"varOleStr", u"ПерСтрока"},
    {9, u"varDispatch", u"ПерВнешнийОбъект"},
    {10, u"varError", u"ПерОшибка"},
    {11, u"varBoolean", u"ПерФлаг"},
    {12, u"varVariant", u"ПерВариант"},
    {13, u"varUnknown", u"ПерИнтерфейс"},
    {256, u"varString", u"_ПерСтрока"},
    {4095, u"varTypeMask"},
    {8192, u"varArray", u"ПерМассив"},
    {16384, u"varByRef", u"ПерСсылка"},
    {0, u"Ulx_Exec"},
    {1, u"Ulx_Object"},
    {2, u"Ulx_Load"},
    {255, u"Ulx_Mask"},
    {8192, u"UlxF_Close"},
    {16384, u"UlxF_Compile"},
    {32768, u"UlxF_NoParams"},
    {256, u"UlxF_SetDebug"},
    {512, u"UlxF_DebugVal"},
    {1024, u"UlxF_NoError"},
    {1, u"logError"},
    {2, u"logWarning"},
    {4, u"logHint"},
    {8, u"logMsg"},
    {16, u"logSubMsg"},
    {16384, u"logProtocol"},
};

constexpr QStringView HostTypes[] = {u"IField",     u"IStaticSets", u"ITemplates",
                                     u"IVariables", u"IZorViewer",  u"СтатическиеДанные"};

struct TBuiltIn {
    QStringView Prompt;
    QStringView Help;
    Variant (*Body)(const TCall&);
};

constexpr TBuiltIn BuiltIns[] = {
    {u"ВызватьОшибку(Текст: Строка)", u"Прерывает выполнение ошибкой с заданным текстом",
     [](const TCall& call) -> Variant { throw Exception(call.Arguments[0].ToString()); }},
    {u"ВозниклаОшибка: Целое", u"Закончилась ли последняя попытка ошибкой",
     [](const TCall& call) { return TruthValue(call.LastError.has_value()); }},
    {u"ПоследняяОшибка: Строка", u"Текст ошибки, которой закончилась последняя попытка",
     [](const TCall& call) { return Variant(call.LastError.value_or(QString())); }},
    {u"ЧислоПараметров: Целое", u"Сколько параметров передано функции или программе",
     [](const TCall& call) { return Variant(call.CallerArgumentCount); }},
};

} // namespace

void EnumSystemConstants(const TConstantSink& add) {
    add(u"nil"_s, Ref<IUnknown>());
    for (const TSystemConstant& constant : SystemConstants) {
        add(constant.Name.toString(), constant.Value);
        if (!constant.RussianName.isEmpty())
            add(constant.RussianName.toString(), constant.Value);
    }
}

void DeclareStandardNames(TLibrary& library) {
    library.AddConstant(u"true"_s, TruthValue(true));
    library.AddConstant(u"false"_s, TruthValue(false));
    for (const TBuiltIn& function : BuiltIns)
        library.AddFunction(function.Prompt.toString(), function.Help.toString(), function.Body);
    for (const QStringView type : HostTypes)
        library.AddType(type.toString());
}

QStringList StandardPrompts() {
    QStringList prompts;
    for (const TBuiltIn& function : BuiltIns)
        prompts << function.Prompt.toString();
    return prompts;
}

} // namespace tessara::ulx
