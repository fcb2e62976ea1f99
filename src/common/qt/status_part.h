#pragma once
// One part of the status bar: a sunken label that holds its whole text and shows what fits of
// it. A text a little wider than the room the label leaves after its indent moves into the
// indent; a wider one gives way as elided_status_text() says, and the whole text is then the
// part's tooltip.

#include <QLabel>

namespace vantrel {

class StatusPart final : public QLabel {
    Q_OBJECT

public:
    explicit StatusPart(QWidget* parent);

    // The part's text, held whole: text() gives it back as it was set.
    void show_text(const QString& text);
    // What the part shows of its text now.
    QString shown_text() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    int indent_width() const;
    QRect text_room() const;   // the contents without the label's margins
    void update_tooltip();
};

} // namespace vantrel
