#include "framework/ActiveXControl.h"
#include "framework/AxControlEx.h"
#include "platform/com/Activation.h"
#include "support/WindowTest.h"

namespace tessara::test {
namespace {

/// An editor that writes down what its host does to it.
struct TProbe : TActiveXControl {
    TProbe() { editor.resize(120, 40); }

    QWidget& Widget() override { return editor; }
    OleMiscFlags MiscStatus() override { return status; }
    bool SetExtent(QSize) override { return resizable; }
    void InitNew() override { log << u"new"_s; }
    void LoadState(TStream& state) override { log << QString::fromLatin1(state.Bytes()); }
    void OnAmbientPropertyChange(DispId id) override {
        log << QString::number(id);
        // A control that answers the ambient colour by changing its own again.
        if (echoColour && id == ambient::BackColor)
            NotifyPropertyChanged(ClientSite(), stdprop::BackColor);
    }
    void OnDocWindowActivate(bool active) override { documentActive = active; }
    void SetClientSite(const Ref<IOleClientSite>& site) override {
        log << (site ? u"site"_s : u"no site"_s);
        TActiveXControl::SetClientSite(site);
    }
    void CloseObject() override {
        log << u"close"_s;
        TActiveXControl::CloseObject();
    }
    bool TranslateAccelerator(QKeyEvent& key) override {
        log << QKeySequence(key.keyCombination()).toString();
        if (key.key() == Qt::Key_F5)
            QTest::keyClick(&editor, 'x');
        return key.key() == Qt::Key_F5;
    }
    bool OnMnemonic(QKeyEvent& key) override {
        log << u"mnemonic"_s;
        return key.key() == Qt::Key_F7;
    }
    void Draw(QPainter& painter, const QRect& bounds) override {
        painter.fillRect(bounds, Qt::red);
    }
    QString TakeLog() { return std::exchange(log, {}).join(u','); }

    QLineEdit editor;
    OleMiscFlags status;
    bool resizable = true;
    bool documentActive = false;
    bool echoColour = false;
    QStringList log;
};

class AxControlTest : public WindowTest {
protected:
    TAxControl* Host(const Ref<TProbe>& control) {
        TAxControl* host = CreateAxControl(&form, control);
        layout.addWidget(host);
        return host;
    }

    Ref<TProbe> probe = MakeRef<TProbe>();
    QWidget form;
    QVBoxLayout layout{&form};
};

TEST_F(AxControlTest, HostsOnlyControls) {
    EXPECT_FALSE(CreateAxControl(&form, nullptr));
    EXPECT_FALSE(CreateAxControl(&form, MakeRef<TDispatchObject>()));
    const Guid classId = Guid::New();
    EXPECT_THROW(new TAxControl(&form, classId), Exception);
    EXPECT_TRUE(form.findChildren<QWidget*>().isEmpty());

    const TClassOverride served(FactoryOf<TProbe>(classId));
    EXPECT_EQ(TAxControl(&form, classId).size(), QSize(120, 40));
}

TEST_F(AxControlTest, AnswersTheControlsNoticesOfItsEnabledStateAndColour) {
    TAxControl* host = Host(probe);
    host->CreateWnd();
    probe->TakeLog();
    host->setEnabled(false);
    NotifyPropertyChanged(probe->ClientSite(), stdprop::Enabled);
    EXPECT_TRUE(host->isEnabled());
    EXPECT_FALSE(host->Color());

    probe->echoColour = true;
    NotifyPropertyChanged(probe->ClientSite(), stdprop::BackColor);
    EXPECT_EQ(host->Color(), 0);
    EXPECT_EQ(probe->TakeLog(), u"-701") << "told once, though the control answered again";
    EXPECT_EQ(probe->ClientSite()->Invoke(ambient::BackColor, InvokeKind::Get, {}).ToInt(), 0);

    NotifyPropertyChanged(probe->ClientSite(), -502);
    EXPECT_EQ(probe->TakeLog(), QString());
}

TEST_F(AxControlTest, CreatesLateAndTearsDownInOrder) {
    delete Host(probe);
    EXPECT_EQ(probe->TakeLog(), u"close,no site");

    TAxControl* host = Host(probe);
    host->SetObjectData("saved");
    EXPECT_EQ(host->GetOleObjectVariant().ToObject(), Ref<IUnknown>(probe));
    EXPECT_EQ(probe->TakeLog(), u"site,saved,-1");
    form.resize(400, 300);
    Activate(form);
    EXPECT_TRUE(probe->editor.isVisible() && probe->editor.width() == host->width());

    const Ref<IOleClientSite> site = probe->ClientSite();
    probe->TakeLog();
    delete host;
    EXPECT_EQ(probe->TakeLog(), u"close,no site");
    EXPECT_EQ(probe->editor.parent(), nullptr);
    site->OnUIActivate();
}

TEST_F(AxControlTest, ServesAmbientPropertiesAndTellsOfTheirChanges) {
    Host(probe)->CreateControl();
    probe->TakeLog();
    form.setFont(QFont(u"Liberation Mono"_s, 20));
    form.setPalette(QPalette(Qt::gray, QColor(1, 2, 3)));
    EXPECT_EQ(probe->TakeLog(), u"-703,-704,-701");

    IDispatch& site = *probe->ClientSite();
    EXPECT_EQ(site.Invoke(ambient::BackColor, InvokeKind::Get, {}), Variant(0x030201));
    EXPECT_THROW(site.Invoke(-713, InvokeKind::Get, {}), Exception);
    EXPECT_THROW(site.Invoke(ambient::UserMode, InvokeKind::Put, {}), Exception);
}

TEST_F(AxControlTest, RefusedSizeIsKeptWhileThePositionMoves) {
    TAxControl* host = CreateAxControl(&form, probe);
    Activate(form);
    probe->resizable = false;
    host->SetBounds({5, 6, 200, 100});
    EXPECT_EQ(host->geometry(), QRect(5, 6, 120, 40));
    host->resize(300, 100);
    EXPECT_EQ(host->size(), QSize(120, 40));
}

TEST_F(AxControlTest, WindowlessControlIsASmallHiddenPicture) {
    probe->status = OleMisc::InvisibleAtRuntime | OleMisc::SetClientSiteFirst;
    TAxControl* host = CreateAxControl(&form, probe);
    EXPECT_TRUE(probe->ClientSite() && host->isHidden());
    host->SetBounds({0, 0, 90, 90});
    EXPECT_EQ(host->size(), QSize(32, 32));
    EXPECT_EQ(host->grab().toImage().pixelColor(9, 9), QColor(Qt::red));
}

TEST_F(AxControlTest, ControlSeesEachKeyOnceAndBeforeTheFormsShortcuts) {
    Host(probe);
    QLineEdit outside;
    layout.addWidget(&outside);
    QString shortcuts;
    form.addAction(u"5"_s, Qt::Key_F5, [&] { shortcuts += u'5'; });
    form.addAction(u"6"_s, Qt::Key_F6, [&] { shortcuts += u'6'; });
    Activate(form);
    probe->TakeLog();

    Press(probe->editor, u"F5, F6, F6, Home");
    EXPECT_EQ(probe->TakeLog(), u"F5,F6,F6,Home");
    EXPECT_EQ(probe->editor.text(), u"x");
    EXPECT_EQ(shortcuts, u"66");
    Press(outside, u"F7, Home");
    EXPECT_EQ(probe->TakeLog(), u"mnemonic");
}

TEST_F(AxControlTest, TabRunsThroughTheControlWhereItStands) {
    QLineEdit before;
    layout.addWidget(&before);
    Host(probe);
    QLineEdit after;
    layout.addWidget(&after);
    Activate(form);

    before.setFocus();
    Press(before, u"Tab");
    EXPECT_EQ(QApplication::focusWidget(), &probe->editor);
    Press(probe->editor, u"Tab");
    EXPECT_EQ(QApplication::focusWidget(), &after);
    Press(after, u"Shift+Tab");
    EXPECT_EQ(QApplication::focusWidget(), &probe->editor);
}

TEST_F(AxControlTest, OneControlOfAFormIsUIActive) {
    const auto other = MakeRef<TProbe>();
    const TAxControl* first = Host(probe);
    const TAxControl* second = Host(other);
    Activate(form);
    Press(other->editor, u"Home");
    EXPECT_TRUE(!first->IsUIActive() && second->IsUIActive());
    probe->UIActivate();
    EXPECT_TRUE(first->IsUIActive() && !second->IsUIActive());
}

TEST_F(AxControlTest, ControlHearsOfItsDocumentWindow) {
    QMdiArea area;
    QMdiSubWindow* document = area.addSubWindow(CreateAxControl(nullptr, probe));
    QMdiSubWindow* other = area.addSubWindow(new QLineEdit);
    Activate(area);
    area.setActiveSubWindow(document);
    EXPECT_TRUE(probe->documentActive);
    area.setActiveSubWindow(other);
    EXPECT_FALSE(probe->documentActive);
}

} // namespace
} // namespace tessara::test
