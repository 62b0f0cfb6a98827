/*
 * Lets the user pick a VAT code for the rates and exemptions found in an invoice. The constructor
 * fills the first grid from the document's VAT summaries, and a change of its current row runs a
 * query on CODIVA that refills the second grid. The cell text of the first grid is the only link
 * between the two: it is parsed back to decide which query to run. Confirming copies the code of
 * the current row into CodiceIVAScelto before the dialog closes with mrOk.
 */
#include "einvoicing/ricevute/PropostaCodiciIVAFE.h"

#include "documents/core/lert/DMLert.h"
#include "einvoicing/model/CodiciFTE.h"
#include "framework/context/TabXForm.h"
#include "framework/db/ErroreSql.h"
#include "platform/db/Statement.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QVBoxLayout>

namespace warf {

namespace {

QTableWidget* griglia(const QStringList& titoli, QWidget* parent)
{
    auto* g = new QTableWidget(0, int(titoli.size()), parent);
    g->setHorizontalHeaderLabels(titoli);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->verticalHeader()->setVisible(false);
    g->horizontalHeader()->setStretchLastSection(true);
    return g;
}

// The rate as the grid shows it: its number with the decimal comma.
QString testoAliquota(double a)
{
    // Up to ten significant digits without trailing zeros: 22.0 reads "22" and 5.5 reads "5,5".
    // CaricaGriglia2 turns the comma back into a point before parsing, so the two must stay in
    // step.
    return QString::number(a, 'g', 10).replace(QLatin1Char('.'), QLatin1Char(','));
}

} // namespace

TPropostaCodiciIVAFEForm::TPropostaCodiciIVAFEForm(QWidget* owner, TDataModuleLert* dm, const TFTE_Documento& documento)
    : plat::Dialog(owner), dm_(dm)
{
    setCaption(QStringLiteral("Proposta codici IVA"));
    DBGrid1 = griglia({QStringLiteral("Aliquota")}, this);
    DBGrid2 = griglia({QStringLiteral("CODICEIVA"), QStringLiteral("Aliquota"), QStringLiteral("Esenzione"),
                       QStringLiteral("Descrizione")},
                      this);
    ButtonRitorna = new QPushButton(QStringLiteral("Ritorna"), this);
    ButtonChiudi = new QPushButton(QStringLiteral("Chiudi"), this);
    auto* l = new QVBoxLayout(this);
    l->addWidget(new QLabel(QStringLiteral("Lista delle aliquote/esenzioni presenti nella fattura"), this));
    l->addWidget(DBGrid1);
    l->addWidget(new QLabel(QStringLiteral("Elenco dei codici iva compatibili con l'aliquota /esenzione correntemente "
                                           "evidenziata nella griglia 1"),
                            this));
    l->addWidget(DBGrid2);
    auto* b = new QHBoxLayout;
    b->addStretch();
    b->addWidget(ButtonRitorna);
    b->addWidget(ButtonChiudi);
    l->addLayout(b);
    resize(620, 480);

    for (const TFTE_RiepilogoIVA& r : documento.RiepiloghiIVA()) {
        const int n = DBGrid1->rowCount();
        DBGrid1->insertRow(n);
        DBGrid1->setItem(n, 0, new QTableWidgetItem(r.AliquotaIVA > 0 ? testoAliquota(r.AliquotaIVA) : TestoNatura(r.Natura)));
    }
    // The first row is made current before the signals are connected, so the opening load happens
    // once, through the explicit call at the end.
    if (DBGrid1->rowCount() > 0) DBGrid1->setCurrentCell(0, 0);
    // A click on the row that is already current changes no cell, so cellClicked is what reloads
    // the second grid in that case.
    connect(DBGrid1, &QTableWidget::cellClicked, this, [this] { CaricaGriglia2(); });
    connect(DBGrid1, &QTableWidget::currentCellChanged, this, [this] { CaricaGriglia2(); });
    connect(ButtonRitorna, &QPushButton::clicked, this, [this] { ButtonRitornaClick(); });
    connect(ButtonChiudi, &QPushButton::clicked, this, [this] { setModalResult(plat::mrCancel); });
    CaricaGriglia2();
}

void TPropostaCodiciIVAFEForm::CaricaGriglia2()
{
    // Emptied before anything else, so the early return below leaves no codes of the previous row
    // on show.
    DBGrid2->setRowCount(0);
    const int riga = DBGrid1->currentRow();
    const QString testo = riga >= 0 && DBGrid1->item(riga, 0) ? DBGrid1->item(riga, 0)->text() : QString();
    if (testo.isEmpty()) return;
    bool numero = false;
    // The parse tells a rate from a nature: "5,5" becomes 5.5 and searches by rate or class, while
    // "N4" fails to parse and searches by class alone.
    const double aliquota = QString(testo).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&numero);
    TTabXForm* ctx = dm_->Contesto();
    ctx->IBTransaction1.startIfNeeded();
    plat::Statement q(&ctx->IBDatabase1, &ctx->IBTransaction1);
    const QString colonne = QStringLiteral(
        "SELECT CODICE AS CODICEIVA, ALIQUOTA, CLASSSP2017 AS ESENZIONE, DESCRIZIONERIDOTTA AS DESCRIZIONE FROM CODIVA WHERE ");
    if (numero)
        ImpostaIstruzione(q, colonne + QStringLiteral("ALIQUOTA = :A OR CLASSSP2017 = :T ORDER BY CODICE"),
                          {{QStringLiteral("A"), aliquota}, {QStringLiteral("T"), testo}});
    else
        ImpostaIstruzione(q, colonne + QStringLiteral("CLASSSP2017 = :T ORDER BY CODICE"), {{QStringLiteral("T"), testo}});
    q.execQuery();
    while (!q.eof()) {
        const int n = DBGrid2->rowCount();
        DBGrid2->insertRow(n);
        for (int c = 0; c < 4; ++c) {
            // Fields are read by position, so the order of the SELECT columns must follow the
            // headers given to DBGrid2.
            const plat::Value v = q.field(c);
            DBGrid2->setItem(n, c, new QTableWidgetItem(v.isNull() ? QString() : v.asString()));
        }
        q.next();
    }
    if (DBGrid2->rowCount() > 0) DBGrid2->setCurrentCell(0, 0);
}

void TPropostaCodiciIVAFEForm::ButtonRitornaClick()
{
    const int r = DBGrid2->currentRow();
    // With no current row the choice is empty and the dialog still closes with mrOk, so mrOk alone
    // does not mean that a code was picked.
    CodiceIVAScelto = r >= 0 && DBGrid2->item(r, 0) ? DBGrid2->item(r, 0)->text() : QString();
    setModalResult(plat::mrOk);
}

} // namespace warf
