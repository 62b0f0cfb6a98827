/*
 * Shows an order's date, number and customer with the articles assigned to that customer, and
 * collects the whole quantities typed beside them. The constructor does all the reading; from then
 * on the grid is the only store, and both the Ok handler and RigheScelte parse its last column. Ok
 * closes the window only when no text is invalid and at least one quantity is above zero. The
 * registered opener then copies the chosen rows into the request as a list of maps, and nothing is
 * written to the database here.
 */
#include "channels/orders/WizardOrdC.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "documents/core/lert/DMLert.h"
#include "documents/customer_orders/rows/StrumentiRigheOrdC.h"
#include "framework/context/TabXForm.h"
#include "framework/db/ErroreSql.h"
#include "framework/db/TransazioneBreve.h"
#include "framework/ui/dialogs/Avvisi.h"
#include "framework/ui/register/ApriFinestre.h"
#include "platform/db/Statement.h"

namespace warf {

TWOrdCForm::TWOrdCForm(QWidget* owner, TDataModuleLert* dm, qint64 idOrdine) : QDialog(owner)
{
    setWindowTitle(QStringLiteral("Articoli del cliente"));
    auto* tutto = new QVBoxLayout(this);
    auto* testa = new QHBoxLayout;
    EditDataDoc = new QLineEdit;
    EditNDoc = new QLineEdit;
    for (QLineEdit* e : {EditDataDoc, EditNDoc}) {
        e->setReadOnly(true);
        e->setMaximumWidth(100);
    }
    StaticRagSoc = new QLabel;
    testa->addWidget(new QLabel(QStringLiteral("Ordine:")));
    testa->addWidget(EditDataDoc);
    testa->addWidget(EditNDoc);
    testa->addWidget(StaticRagSoc, 1);
    tutto->addLayout(testa);
    TabAnteprima = new QTableWidget(0, 4);
    TabAnteprima->setHorizontalHeaderLabels({QStringLiteral("Articolo"), QStringLiteral("Est"), QStringLiteral("Descrizione"),
                                             QStringLiteral("Quantita")});
    TabAnteprima->verticalHeader()->hide();
    TabAnteprima->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Stretch);
    tutto->addWidget(TabAnteprima, 1);
    auto* bottoni = new QHBoxLayout;
    ButtonOk = new QPushButton(QStringLiteral("Ok"));
    ButtonOk->setDefault(true);
    ButtonCancel = new QPushButton(QStringLiteral("Cancel"));
    bottoni->addStretch();
    bottoni->addWidget(ButtonOk);
    bottoni->addWidget(ButtonCancel);
    tutto->addLayout(bottoni);
    connect(ButtonOk, &QPushButton::clicked, this, &TWOrdCForm::ButtonOkClick);
    connect(ButtonCancel, &QPushButton::clicked, this, &QDialog::reject);
    resize(640, 480);

    TTabXForm* ctx = dm->Contesto();
    // Lives until the end of the constructor, so no transaction of this window stays open while
    // the user types.
    TransazioneLettura tr(&ctx->IBDatabase1);
    plat::Statement st(&ctx->IBDatabase1, tr.get());
    ImpostaIstruzione(st,
                      QStringLiteral("SELECT O.DATADOCUMENTO, O.NDOCUMENTO, O.CODICECLIENTE, C.RAGSOC FROM ORDC O LEFT JOIN "
                                     "CLIENTI C ON C.CODICE = O.CODICECLIENTE WHERE O.ID = :ID"),
                      {{QStringLiteral("ID"), idOrdine}});
    st.execQuery();
    // Taken before the close, because the same statement is then reused for the articles. An order
    // that is not found leaves the code and the header fields empty.
    const QString cliente = st.eof() ? QString() : st.field(2).asString().trimmed();
    if (!st.eof()) {
        EditDataDoc->setText(st.field(0).isNull() ? QString() : st.field(0).asDate().toString(QStringLiteral("dd/MM/yyyy")));
        EditNDoc->setText(st.field(1).asString().trimmed());
        StaticRagSoc->setText(st.field(3).asString().trimmed());
    }
    st.close();
    ImpostaIstruzione(st, QStringLiteral("SELECT CODICE, ESTENSIONE, DESCRIZIONE1 FROM ANAMAG WHERE CLIENTE = :C ORDER BY CODICE"),
                      {{QStringLiteral("C"), cliente}});
    for (st.execQuery(); !st.eof(); st.next()) {
        const int r = TabAnteprima->rowCount();
        TabAnteprima->insertRow(r);
        for (int c = 0; c < 3; ++c) {
            auto* i = new QTableWidgetItem(st.field(c).asString().trimmed());
            // Articolo, Est and Descrizione are locked cell by cell; the quantity item below keeps
            // its default flags and can be edited.
            i->setFlags(i->flags() & ~Qt::ItemIsEditable);
            TabAnteprima->setItem(r, c, i);
        }
        // Every row needs this item: RigheScelte and ButtonOkClick use item(r, 3) without testing
        // it for null.
        TabAnteprima->setItem(r, 3, new QTableWidgetItem(QStringLiteral("0")));
    }
    st.close();
    // Starts on the first quantity, so the user can type without clicking.
    if (TabAnteprima->rowCount() > 0) TabAnteprima->setCurrentCell(0, 3);
}

std::vector<TWOrdCForm::TRigaWizard> TWOrdCForm::RigheScelte() const
{
    std::vector<TRigaWizard> righe;
    for (int r = 0; r < TabAnteprima->rowCount(); ++r) {
        bool ok = false;
        // Anything that is not a whole number above zero is left out silently: "3" is kept, while
        // an empty cell, "0", "-2" and "abc" are not. Complaining about bad text is left to
        // ButtonOkClick.
        const qint64 q = TabAnteprima->item(r, 3)->text().trimmed().toLongLong(&ok);
        if (ok && q > 0) righe.push_back({TabAnteprima->item(r, 0)->text(), TabAnteprima->item(r, 1)->text(), q});
    }
    return righe;
}

void TWOrdCForm::ButtonOkClick()
{
    if (TabAnteprima->rowCount() == 0) {
        Avviso(QStringLiteral("Nessun articolo in anteprima"));
        return;
    }
    // Looks for text that is no whole number before counting choices; otherwise RigheScelte would
    // drop such a row without a word. "2,5" stops here with the cursor on its cell. An empty cell
    // means no quantity, and "0" or "-2" pass as numbers.
    for (int r = 0; r < TabAnteprima->rowCount(); ++r) {
        const QString t = TabAnteprima->item(r, 3)->text().trimmed();
        bool ok = false;
        t.toLongLong(&ok);
        if (!t.isEmpty() && !ok) {
            TabAnteprima->setCurrentCell(r, 3);
            Avviso(QString::fromUtf8("Quantità non valida per l'articolo ") + TabAnteprima->item(r, 0)->text() +
                   QStringLiteral(": indicare un numero intero"));
            return;
        }
    }
    // Reached with valid numbers only, so an empty choice means that each cell is blank, zero or
    // negative.
    if (RigheScelte().empty()) {
        Avviso(QString::fromUtf8("Indicare almeno una quantità o annullare l'operazione"));
        return;
    }
    accept();
}

void RegistraWizardOrdC()
{
    RegistraApertura(FinestreStrumentiOrdC::WizardOrdC(), [](TRichiestaApertura& r) {
        auto* dm = r.SlotModulo ? dynamic_cast<TDataModuleLert*>(*r.SlotModulo) : nullptr;
        if (!dm) throw plat::DbError(TestoFinestraNonDisponibile());
        TWOrdCForm f(r.Padre, dm, r.Codice.toLongLong());
        if (r.Padre) f.setWindowIcon(r.Padre->windowIcon());
        // Cancelling returns before Valori and Scelto are touched, so the request keeps what it
        // held.
        if (f.exec() != QDialog::Accepted) return;
        QVariantList righe;
        // The keys Articolo, Est and Quantita are what the caller reads back from "Righe";
        // renaming one here breaks that exchange.
        for (const auto& x : f.RigheScelte())
            righe.append(QVariantMap{{QStringLiteral("Articolo"), x.Articolo}, {QStringLiteral("Est"), x.Est},
                                     {QStringLiteral("Quantita"), x.Quantita}});
        r.Valori[QStringLiteral("Righe")] = righe;
        r.Scelto = true;
    });
}

} // namespace warf
