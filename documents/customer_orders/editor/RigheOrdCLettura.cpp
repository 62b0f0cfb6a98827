/*
 * Shows an order's rows through two objects made by Inizializza: a TRigheDocumento that loads them
 * into a memory table, and a TModelloRighe that presents this table to the grid. Until then the
 * page can already be used: Righe answers with an empty table, and loading, emptying and grid
 * setup do nothing. The grid belongs to the caller and gets the model in PersonalizzaGriglia.
 */
#include "documents/customer_orders/editor/RigheOrdCLettura.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTableView>

#include "documents/core/rows/ModelloRighe.h"

namespace warf {

namespace {

TColonnaRiga colonna(const char* nome, const QString& titolo)
{
    // Each column is marked read-only by itself, besides the switch on the whole model.
    TColonnaRiga c;
    c.Nome = QString::fromLatin1(nome);
    c.Titolo = titolo;
    c.SolaLettura = true;
    return c;
}

} // namespace

const TColonneRighe& ColonneRigheOrdC()
{
    // Built once, at the first call, and then shared by reference; the names must match the fields
    // of RIGHEORDC.
    static const TColonneRighe c = {
        colonna("NRIGA", QStringLiteral("N.")),
        colonna("CODICEARTICOLO", QStringLiteral("Codice Articolo")),
        colonna("ESTENSIONECODICE", QStringLiteral("Est.")),
        colonna("DESCRIZIONE", QStringLiteral("Descrizione")),
        colonna("UDM", QStringLiteral("UDM")),
        colonna("QUANTITAINCIFRE", QStringLiteral("Quantità")),
        colonna("PREZZOUNITARIO", QStringLiteral("Prezzo")),
        colonna("SCONTO", QStringLiteral("% Sc. 1")),
        colonna("SCONTO2", QStringLiteral("% Sc. 2")),
        colonna("SCONTO3", QStringLiteral("% Sc. 3")),
        colonna("IMPORTO", QStringLiteral("Importo")),
        colonna("CODIVA", QStringLiteral("Cod. IVA")),
        colonna("SERIALE", QStringLiteral("Seriale")),
        colonna("NOTE", QStringLiteral("Note")),
    };
    return c;
}

TFrameOrdCTestoLettura::TFrameOrdCTestoLettura(QWidget* parent) : QFrame(parent)
{
    auto* l = new QHBoxLayout(this);
    l->setContentsMargins(4, 2, 4, 2);
    LabelSolaLettura = new QLabel(this);
    LabelSolaLettura->setObjectName(QStringLiteral("LabelSolaLettura"));
    QFont f = LabelSolaLettura->font();
    f.setBold(true);
    LabelSolaLettura->setFont(f);
    LabelSolaLettura->setStyleSheet(QStringLiteral("color: red"));
    LabelSolaLettura->hide();
    l->addWidget(LabelSolaLettura, 1);
    // The button keeps its place on the right while the reason is hidden.
    l->addStretch();
    ButtonChiudi = new QPushButton(QStringLiteral("&Chiudi"), this);
    ButtonChiudi->setObjectName(QStringLiteral("ButtonChiudi"));
    l->addWidget(ButtonChiudi);
    // Opened at once because Righe may hand it out before Inizializza.
    vuota_.open();
}

TFrameOrdCTestoLettura::~TFrameOrdCTestoLettura() = default;

void TFrameOrdCTestoLettura::Inizializza(plat::Database& db, plat::Transaction& tr, TStatoEditor& stato)
{
    TImpostazioniRighe imp;
    imp.TabellaTestata = QStringLiteral("ORDC");
    imp.TabellaRighe = QStringLiteral("RIGHEORDC");
    imp.Colonne = ColonneRigheOrdC();
    // The order counts: the model keeps a pointer to the table inside righe_, so that object must
    // exist first and stay in place while the model is used. If Prepara throws, modello_ stays
    // null and PersonalizzaGriglia returns at once.
    righe_ = std::make_unique<TRigheDocumento>(db, tr, stato, imp);
    righe_->Prepara();
    modello_ = new TModelloRighe(&righe_->TableTesto, righe_->Impostazioni().Colonne, this);
    modello_->SetSolaLettura(true);
}

plat::MemTable& TFrameOrdCTestoLettura::Righe() { return righe_ ? righe_->TableTesto : vuota_; }

void TFrameOrdCTestoLettura::Carica(const QString& id)
{
    if (righe_) righe_->Carica(id);
}

void TFrameOrdCTestoLettura::LiberaMemoria()
{
    if (righe_) righe_->Svuota();
}

void TFrameOrdCTestoLettura::ImpostaSolaLettura(bool, const QString& motivo)
{
    // The flag is ignored, since the rows are read-only in either case; only the reason decides
    // whether the label shows.
    LabelSolaLettura->setText(motivo);
    LabelSolaLettura->setVisible(!motivo.isEmpty());
}

void TFrameOrdCTestoLettura::AbilitaControlli(bool abilita) { ButtonChiudi->setEnabled(abilita); }

void TFrameOrdCTestoLettura::PersonalizzaGriglia(QTableView& griglia)
{
    if (!modello_) return;
    modello_->ApplicaColonne();
    modello_->SetSolaLettura(true);
    // Setting a model again would give the view a new selection, so the one already in place is
    // left alone.
    if (griglia.model() != modello_) griglia.setModel(modello_);
    // Columns are only hidden here, never shown again, and DisabilitaPrezzi takes effect at the
    // next call. It comes after the model is attached because the column numbers are the model's;
    // a price field not among the columns gives a negative number and is skipped.
    if (!prezziNascosti_) return;
    for (const QString& c : ColonnePrezzi()) {
        const int col = modello_->columnOfField(c);
        if (col >= 0) griglia.setColumnHidden(col, true);
    }
}

} // namespace warf
