#include "documents/invoices/list/FrameFattureRiepIVA.h"

#include <QBoxLayout>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QPointer>
#include <QStackedWidget>
#include <QTimer>

#include "platform/data/Dataset.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/DataSource.h"
#include "platform/ui/FieldWatch.h"

namespace warf {

namespace {

QString colonna(const char* nome, int n) { return QString::fromLatin1(nome) + QString::number(n); }

// Keeps the summary right under the list grid: the grid moves to the search
// page and back, and comes back at the end of the list page.
class SottoLaGriglia : public QObject {
public:
    SottoLaGriglia(QWidget* griglia, QWidget* pagina, QBoxLayout* layout, QWidget* riepilogo)
        : QObject(riepilogo), griglia_(griglia), pagina_(pagina), layout_(layout), riepilogo_(riepilogo)
    {
        griglia->installEventFilter(this);
    }
    void riposiziona()
    {
        if (!griglia_ || griglia_->parentWidget() != pagina_) return;
        const int g = layout_->indexOf(griglia_);
        if (g < 0 || layout_->indexOf(riepilogo_) == g + 1) return;
        layout_->removeWidget(riepilogo_);
        layout_->insertWidget(layout_->indexOf(griglia_) + 1, riepilogo_);
    }

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        // The grid is put back in the layout right after its new parent.
        if (o == griglia_ && e->type() == QEvent::ParentChange) QTimer::singleShot(0, this, [this] { riposiziona(); });
        return false;
    }

private:
    QPointer<QWidget> griglia_;
    QWidget* pagina_;
    QBoxLayout* layout_;
    QWidget* riepilogo_;
};

} // namespace

TFrameFattureRiepIVA::TFrameFattureRiepIVA(QWidget* parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("FrameFattureRiepIVA1"));
    auto* g = new QGridLayout(this);
    g->setContentsMargins(2, 2, 2, 2);
    g->setHorizontalSpacing(4);
    g->setVerticalSpacing(1);
    // The five slots side by side, a line each for the taxable, the rate and
    // the tax: the list above keeps the room for its documents.
    const QString titoli[] = {QStringLiteral("Imponibile"), QStringLiteral("% Iva"), QStringLiteral("Imposta/Esenz.")};
    for (int i = 0; i < 3; ++i) g->addWidget(new QLabel(titoli[i], this), i, 0);
    auto edit = [this](const QString& nome) {
        auto* e = new plat::DBEdit(this);
        e->setObjectName(nome);
        e->setReadOnly(true);
        e->setFocusPolicy(Qt::ClickFocus);
        return e;
    };
    for (int n = 1; n <= 5; ++n) {
        const size_t i = static_cast<size_t>(n - 1);
        EditImponibile[i] = edit(colonna("EditImponibile", n));
        EditPercIva[i] = edit(colonna("EditPercIva", n));
        EditImpostaEsenzione[i] = edit(colonna("EditImpostaEsenzione", n));
        g->addWidget(EditImponibile[i], 0, n);
        g->addWidget(EditPercIva[i], 1, n);
        g->addWidget(EditImpostaEsenzione[i], 2, n);
    }
    g->setColumnStretch(6, 1);
    EditID = new plat::FieldWatch(this);
    EditID->setObjectName(QStringLiteral("EditID"));
    connect(EditID, &plat::FieldWatch::textChanged, this, [this] { EditIDChange(); });
}

void TFrameFattureRiepIVA::Inizializza(plat::DataSource* sorgente)
{
    sorgente_ = sorgente;
    for (int n = 1; n <= 5; ++n) {
        const size_t i = static_cast<size_t>(n - 1);
        EditImponibile[i]->setDataSource(sorgente);
        EditImponibile[i]->setDataField(colonna("IMPONIBILE", n));
        EditPercIva[i]->setDataSource(sorgente);
        EditPercIva[i]->setDataField(colonna("PERCIVA", n));
        EditImpostaEsenzione[i]->setDataSource(sorgente);
        EditImpostaEsenzione[i]->setDataField(colonna("IMPOSTA", n));
    }
    EditID->setDataSource(sorgente);
    EditID->setDataField(QStringLiteral("ID"));
    // A store re-reads the same invoice: its groups are evaluated again.
    if (sorgente)
        connect(sorgente, &plat::DataSource::dataChanged, this, [this](int col) {
            if (col < 0) EditIDChange();
        });
    EditIDChange();
}

QString TFrameFattureRiepIVA::ColonnaImpostaEsenzione(int n) const
{
    const QString imposta = colonna("IMPOSTA", n), esenzione = colonna("ESENZIONE", n);
    plat::Dataset* ds = sorgente_ ? sorgente_->dataSet() : nullptr;
    if (!ds || !ds->active()) return imposta;
    // Decided by value: the list writes a zero tax as "0,00".
    plat::Field* tassa = ds->findField(imposta);
    plat::Field* testo = ds->findField(esenzione);
    const bool senzaImposta = !tassa || tassa->isNull() || tassa->asFloat() == 0;
    if (senzaImposta && testo && !testo->isNull() && !testo->asString().isEmpty()) return esenzione;
    return imposta;
}

void TFrameFattureRiepIVA::EditIDChange()
{
    for (int n = 1; n <= 5; ++n) {
        plat::DBEdit* e = EditImpostaEsenzione[static_cast<size_t>(n - 1)];
        // Bound to another column, the edit shows it at once; on the same
        // one, the record's change that brought the list here shows it.
        const QString c = ColonnaImpostaEsenzione(n);
        if (e->dataField() != c) e->setDataField(c);
    }
}

TFrameFattureRiepIVA* AggiungiRiepilogoIva(QWidget* griglia, plat::DataSource* sorgente, QStackedWidget* noteBookEdit)
{
    QWidget* pagina = griglia ? griglia->parentWidget() : nullptr;
    auto* layout = pagina ? qobject_cast<QBoxLayout*>(pagina->layout()) : nullptr;
    if (!layout) return nullptr;
    auto* f = new TFrameFattureRiepIVA(pagina);
    const int dopo = layout->indexOf(griglia);
    layout->insertWidget(dopo < 0 ? -1 : dopo + 1, f);
    new SottoLaGriglia(griglia, pagina, layout, f);
    f->Inizializza(sorgente);
    if (noteBookEdit) {
        QObject::connect(noteBookEdit, &QStackedWidget::currentChanged, f, [f](int i) { f->setVisible(i == 0); });
        f->setVisible(noteBookEdit->currentIndex() == 0);
    }
    return f;
}

} // namespace warf
