// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/app/HelpWindow.h"

#include <QEvent>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QRegularExpression>
#include <QScrollBar>
#include <QStyle>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <vector>

namespace tess::ui {
namespace {

// The text browser knows the HTML of old: a page's newer block elements
// (<nav>, <figure>, <figcaption>...) would run into the text around them, a
// heading into a paragraph and a figure into a list. It gets them as the
// blocks it knows; a desktop viewer still gets the page as written.
QString withBlocksTheBrowserKnows(QString html) {
    static const QRegularExpression blocks(
        "<(/?)(?:nav|figure|section|article|aside|header|footer|main)\\b([^>]*)>",
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression captions("<(/?)figcaption\\b([^>]*)>",
                                             QRegularExpression::CaseInsensitiveOption);
    html.replace(blocks, "<\\1div\\2>");
    html.replace(captions, "<\\1p\\2>");
    return html;
}

class GuideBrowser : public QTextBrowser {
  public:
    explicit GuideBrowser(QWidget* parent) : QTextBrowser(parent) {}

    QVariant loadResource(int type, const QUrl& name) override {
        QVariant data = QTextBrowser::loadResource(type, name);
        if (type != QTextDocument::HtmlResource || !data.isValid())
            return data;
        const QString html =
            data.typeId() == QMetaType::QString ? data.toString() : QString::fromUtf8(data.toByteArray());
        return withBlocksTheBrowserKnows(html);
    }
};

} // namespace

HelpWindow::HelpWindow(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName("helpWindow");
    setWindowTitle("Tessarine Help");
    resize(760, 640);

    back_ = new QPushButton("&Back", this);
    back_->setObjectName("cmdBack");
    forward_ = new QPushButton("&Forward", this);
    forward_->setObjectName("cmdForward");
    home_ = new QPushButton("&Contents", this);
    home_->setObjectName("cmdContents");
    browser_ = new GuideBrowser(this);
    browser_->setObjectName("helpBrowser");
    // Pages and pictures of the guide open here; web links go to the desktop.
    browser_->setOpenLinks(true);
    browser_->setOpenExternalLinks(true);

    auto* buttons = new QHBoxLayout();
    buttons->addWidget(back_);
    buttons->addWidget(forward_);
    buttons->addWidget(home_);
    buttons->addStretch(1);
    auto* column = new QVBoxLayout(this);
    column->addLayout(buttons);
    column->addWidget(browser_, 1);

    back_->setEnabled(false);
    forward_->setEnabled(false);
    connect(back_, &QPushButton::clicked, browser_, &QTextBrowser::backward);
    connect(forward_, &QPushButton::clicked, browser_, &QTextBrowser::forward);
    connect(home_, &QPushButton::clicked, browser_, &QTextBrowser::home);
    connect(browser_, &QTextBrowser::backwardAvailable, back_, &QPushButton::setEnabled);
    connect(browser_, &QTextBrowser::forwardAvailable, forward_, &QPushButton::setEnabled);
    connect(browser_, &QTextBrowser::sourceChanged, this, [this] {
        const QString title = browser_->documentTitle();
        setWindowTitle(title.isEmpty() ? QString("Tessarine Help") : title);
        originals_.clear();
        fitFigures();
    });
    // The guide's figures are whole pages at 300 dots per inch; they follow
    // the window's width once its size settles.
    refit_ = new QTimer(this);
    refit_->setSingleShot(true);
    refit_->setInterval(60);
    connect(refit_, &QTimer::timeout, this, &HelpWindow::fitFigures);
    browser_->viewport()->installEventFilter(this);
}

bool HelpWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == browser_->viewport() && event->type() == QEvent::Resize)
        refit_->start();
    return QWidget::eventFilter(watched, event);
}

void HelpWindow::fitFigures() {
    QTextDocument* doc = browser_->document();
    const QTextFrameFormat page = doc->rootFrame()->frameFormat();
    // Room is kept for the scroll bar that pictures this tall bring.
    const QScrollBar* bar = browser_->verticalScrollBar();
    const int barRoom = bar->isVisible() ? 0 : browser_->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    const qreal frame = 2 * (page.margin() + page.padding() + page.border());
    const qreal pageRoom = browser_->viewport()->width() - barRoom - frame;
    // A whole page in view at once, not a screen of empty grid after its top.
    const qreal heightRoom = browser_->viewport()->height() - frame;
    const qreal ratio = browser_->devicePixelRatioF();
    // What the page itself said, kept once the picture is fitted.
    constexpr int kOriginalName = QTextFormat::UserProperty + 1;
    constexpr int kPageWidth = QTextFormat::UserProperty + 2;
    struct Figure {
        int position, length;
        QTextImageFormat format;
    };
    std::vector<Figure> figures;
    for (QTextBlock block = doc->begin(); block.isValid(); block = block.next()) {
        const QTextBlockFormat b = block.blockFormat();
        const qreal room =
            pageRoom - b.leftMargin() - b.rightMargin() - std::max<qreal>(0, b.textIndent()) - 2;
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.charFormat().isImageFormat())
                continue;
            QTextImageFormat format = fragment.charFormat().toImageFormat();
            if (!format.hasProperty(kOriginalName)) {
                format.setProperty(kOriginalName, format.name());
                format.setProperty(kPageWidth, format.width());
            }
            const QString name = format.property(kOriginalName).toString();
            if (!originals_.contains(name))
                originals_.insert(
                    name,
                    QImage::fromData(
                        browser_->loadResource(QTextDocument::ImageResource, QUrl(name)).toByteArray()));
            const QImage& original = originals_[name];
            if (original.isNull() || room < 16)
                continue;
            // A width the page gave holds, only never past the room.
            const qreal pageWidth = format.doubleProperty(kPageWidth);
            const qreal wanted = pageWidth > 0 ? pageWidth : original.width();
            const int width = static_cast<int>(
                std::floor(std::min({wanted, room, heightRoom * original.width() / original.height()})));
            const int height =
                static_cast<int>(std::lround(double(width) * original.height() / original.width()));
            // A name of its own: the browser would read a file's name from the disk again.
            const QString fitted = width == original.width() && ratio == 1
                                       ? name
                                       : QString("fitted:%1x%2/%3").arg(width).arg(ratio).arg(name);
            if (format.name() == fitted && std::lround(format.width()) == width)
                continue;
            if (fitted != name && !doc->resource(QTextDocument::ImageResource, QUrl(fitted)).isValid()) {
                QImage image = original.scaled(QSize(width, height) * ratio, Qt::KeepAspectRatio,
                                               Qt::SmoothTransformation);
                image.setDevicePixelRatio(ratio);
                doc->addResource(QTextDocument::ImageResource, QUrl(fitted), image);
            }
            format.setName(fitted);
            format.setWidth(width);
            format.setHeight(height);
            figures.push_back({fragment.position(), fragment.length(), format});
        }
    }
    if (figures.empty())
        return;
    const bool undo = doc->isUndoRedoEnabled();
    doc->setUndoRedoEnabled(false);
    QTextCursor cursor(doc);
    for (const Figure& f : figures) {
        cursor.setPosition(f.position);
        cursor.setPosition(f.position + f.length, QTextCursor::KeepAnchor);
        cursor.setCharFormat(f.format);
    }
    doc->setUndoRedoEnabled(undo);
}

bool HelpWindow::showPage(const QString& path) {
    const QFileInfo info(path);
    if (!info.isFile() || !info.isReadable())
        return false;
    browser_->setSource(QUrl::fromLocalFile(info.absoluteFilePath()));
    return true;
}

bool showHelpWindow(QWidget* mainWindow, const std::string& page) {
    auto* window = mainWindow->findChild<HelpWindow*>("helpWindow");
    if (!window)
        window = new HelpWindow(mainWindow);
    if (!window->showPage(QString::fromStdString(page)))
        return false;
    window->show();
    window->raise();
    window->activateWindow();
    return true;
}

} // namespace tess::ui
