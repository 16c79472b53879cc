#pragma once

#include <QFont>
#include <QWidget>

#include <vector>

namespace tessara::scriptedit {

class TCustomEditor;

/// A hint window of text parts, each in a font and colour of its own; a part may start a new
/// line. It never takes the focus.
class TCustomHintWindow : public QWidget {
public:
    explicit TCustomHintWindow(QWidget* owner);

    struct TPart {
        QString Text;
        QFont Font;
        QColor Color;
        bool NewLine = false;
    };

    void Clear();
    /// One part, wrapped at LF and where a line grows wider than the screen, after its last
    /// character of `breakChars`.
    void SetText(const QString& text, const QFont& font, const QColor& color,
                 const std::function<bool(QChar)>& breakAfter);
    const std::vector<TPart>& Parts() const { return m_parts; }
    /// The parts' texts, lines joined by LF.
    QString Text() const;
    /// Shows the window with its top left corner at a screen point.
    void ShowAt(QPoint screenPoint);
    void Release() { hide(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QSize Measure() const;

    std::vector<TPart> m_parts;
};

/// The word hint, the line hints under a resting mouse and the hints of the line images.
class TEditorHints {
public:
    explicit TEditorHints(TCustomEditor& editor) : m_editor(editor) {}

    TCustomHintWindow& Window();
    int Kind() const { return m_kind; }
    void ShowWordHint(const QString& text);
    void ShowHintText(const QString& text, int x, bool atText, int y);
    void CheckMouseHint(int x, int y);
    void ShowHintAt(QPoint screenPoint);
    void Hide();
    const QStringList& ImageHints() const { return m_imageHints; }

private:
    TCustomEditor& m_editor;
    TCustomHintWindow* m_window = nullptr;
    int m_kind = 0;
    QPoint m_lastPos{-1, -1};
    QString m_lastText;
    QString m_lineHintText;
    QStringList m_imageHints;
    QString m_imageHintShown;
};

} // namespace tessara::scriptedit
