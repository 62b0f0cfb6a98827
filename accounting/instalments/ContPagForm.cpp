/*
 * Previews the instalments of an editing session that are ready to be posted, then writes their
 * accounting registrations and marks the instalments as posted. TabAnteprima holds the data and
 * the grid is rebuilt from it; the posting date is the one value that flows back from the grid.
 * The emission and history modes shape the preview query, so they have to be set before
 * CaricaAnteprima. Posting checks every row before it writes, then makes one registration for all
 * rows or one per row, with the marks written by a hook inside the registration's own save. After
 * a full success the preview is read again, which drops the posted rows.
 */
#include "accounting/instalments/ContPagForm.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QToolButton>
#include <memory>

#include "accounting/contab/DMContabF.h"
#include "accounting/contab/Registrazioni.h"
#include "accounting/instalments/DMScadPag.h"
#include "accounting/payments/CausalePagamento.h"
#include "framework/context/TabXForm.h"
#include "framework/db/TransazioneBreve.h"
#include "framework/ui/dialogs/Avvisi.h"
#include "framework/ui/dialogs/ComunicazioneForm.h"
#include "framework/util/Testo.h"
#include "platform/db/Statement.h"
#include "platform/siblings/SiblingLibrary.h"
#include "platform/ui/HandlerGuard.h"

namespace warf {

namespace {

// The order is shared by three places: these indexes, the titles in the constructor and the cells
// appended in mostraAnteprima. A new column has to enter all three at the same position, before
// cColonne, which is the column count.
enum Colonna {
    cDataDoc, cNumeroDoc, cLineaDoc, cSoggetto, cImportoRata, cDataScad, cDataContabilizzazione, cTipoPag,
    cCodicePagamento, cNumeroRata, cCodiceSoggetto, cConto, cNote, cContoCodificato, cSoggettoCodificato,
    cCodiceInterno, cColonne
};

// Used both to write the date cells and to read what is typed in them, so a date that is shown
// parses back to itself.
const QString kFormatoData = QStringLiteral("dd/MM/yyyy");
const QString kErroreSessione =
    QStringLiteral("Errore interno durante l'aggiornamento della sessione di editazione scadenze:\r");

// A mark that could not be written: the registration goes back with it.
struct ErroreMarcatura {
    // Shown to the user after kErroreSessione, which tells a failed mark from a failed
    // registration.
    QString testo;
};

QString testoData(const QDate& d) { return d.isValid() ? d.toString(kFormatoData) : QString(); }

// "FT N° <n> <note>" cut to 30, or "FT N° <n> del <date>" whole.
QString descrizioneRiga(const TRigaAnteprimaPag& r, bool taglia)
{
    // A note takes the place of the date and is cut whatever `taglia` says. Without a note, the
    // fixed parts and a 10-character date take 21 characters, so a document number of up to 9 fits
    // within 30 and a longer one loses the end of the date.
    if (!r.Note.isEmpty()) return (QStringLiteral("FT N° ") + r.NumeroDoc + QLatin1Char(' ') + r.Note).left(30);
    const QString d = QStringLiteral("FT N° ") + r.NumeroDoc + QStringLiteral(" del ") + testoData(r.DataDoc);
    return taglia ? d.left(30) : d;
}

} // namespace

// Builds the window and its connections but loads no rows; the caller does that with
// CaricaAnteprima once the modes are set. A type other than 1 becomes 0, customers. The data
// module is used by later calls too, so it must outlive the form.
TContPagForm::TContPagForm(QWidget* owner, TDataModuleScadPagF* modulo, const QString& sessione, int tipo)
    : plat::Form(owner), tipo_(tipo == 1 ? 1 : 0), sessione_(sessione), modulo_(modulo)
{
    setObjectName(QStringLiteral("ContPagForm"));
    TTabXForm& c = *modulo_->Contesto();
    // Has to exist before the payment reason field below, which is given the address of this
    // member pointer.
    moduloContabile_ = new TDataModuleContabF(modulo_->TabX, this);
    setCaption(QStringLiteral("Contabilizza pagamenti - Utente: ") + c.GetNomeUser() + QStringLiteral(" - Ditta: ") +
               c.Ditta);
    setIconFile(plat::programFolder() + QStringLiteral("Grafica/SCADPAG.ICO"));
    QFont carattere(QStringLiteral("Tahoma"));
    setFont(carattere);
    resize(976, 600);
    setCentredOnScreen(true);

    auto* v = new QVBoxLayout(this);
    GridAnteprima = new QTableView(this);
    GridAnteprima->setObjectName(QStringLiteral("GridAnteprima"));
    GridAnteprima->setSelectionMode(QAbstractItemView::SingleSelection);
    GridAnteprima->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                                   QAbstractItemView::AnyKeyPressed);
    ModelloAnteprima = new QStandardItemModel(0, cColonne, this);
    const bool clienti = tipo_ == 0;
    const QStringList titoli = {QStringLiteral("Data Doc."), QStringLiteral("N. Doc."), QStringLiteral("Linea"),
                                clienti ? QStringLiteral("Cliente") : QStringLiteral("Fornitore"),
                                QStringLiteral("Importo Rata"), QStringLiteral("Data Scad."),
                                QStringLiteral("Data Contab."), QStringLiteral("Tipo Pag."), QStringLiteral("Cod. Pag."),
                                QStringLiteral("N° Rata"),
                                clienti ? QStringLiteral("Cod. Cli.") : QStringLiteral("Cod. For."),
                                QStringLiteral("Conto"), QStringLiteral("Note"), QStringLiteral("ContoCodificato"),
                                QStringLiteral("SoggettoCodificato"), QStringLiteral("Cod. Int.")};
    ModelloAnteprima->setHorizontalHeaderLabels(titoli);
    GridAnteprima->setModel(ModelloAnteprima);
    // The hidden columns stay in the model so that the indexes of Colonna hold. The checks before
    // posting read TabAnteprima, not these cells.
    for (int h : {int(cConto), int(cContoCodificato), int(cSoggettoCodificato)}) GridAnteprima->setColumnHidden(h, true);
    GridAnteprima->setColumnWidth(cNumeroDoc, 50);
    GridAnteprima->setColumnWidth(cImportoRata, 100);
    // Lets the form see F3 while the grid has the focus.
    GridAnteprima->installEventFilter(this);
    v->addWidget(GridAnteprima, 1);

    auto* basso = new QGridLayout;
    // Receives the address of the member and not the module itself, as the registration writer
    // does later; the member must therefore stay valid as long as the field is in use.
    CampoCausale = new TCampoCausalePag(this, &moduloContabile_,
                                        clienti ? TSoggettoPagamento::Cliente : TSoggettoPagamento::Fornitore);
    basso->addWidget(CampoCausale->ButtonCausalePag, 0, 0);
    basso->addWidget(CampoCausale->EditCausalePag, 0, 1);
    basso->addWidget(CampoCausale->StaticCausalePagTitolo, 0, 2);
    basso->addWidget(CampoCausale->StaticCausalePagDescrizione, 1, 1, 1, 2);
    LabelF3 = new QLabel(QStringLiteral("F3: riassegna data contabilizzazione su tutte le scadenze"), this);
    LabelF3->setStyleSheet(QStringLiteral("color: #008080"));
    basso->addWidget(LabelF3, 2, 0, 1, 3);
    ButtonContabilizza = new QPushButton(QStringLiteral("&Contabilizza tutto"), this);
    ButtonChiudi = new QPushButton(QStringLiteral("Ch&iudi"), this);
    CheckUnicaRegistrazione = new QCheckBox(QStringLiteral("Genera unica reg. nella stessa data"), this);
    basso->addWidget(ButtonContabilizza, 0, 4);
    basso->addWidget(ButtonChiudi, 1, 4);
    basso->addWidget(CheckUnicaRegistrazione, 2, 4);
    basso->setColumnStretch(3, 1);
    v->addLayout(basso);

    connect(ButtonContabilizza, &QPushButton::clicked, this,
            [this] { plat::runGuarded([this] { ButtonContabilizzaClick(); }, this); });
    connect(ButtonChiudi, &QPushButton::clicked, this, [this] { ButtonChiudiClick(); });
    // Cells set by code raise this signal as well; riempimento_ tells those changes from the
    // user's own, which alone may reach TabAnteprima.
    connect(ModelloAnteprima, &QStandardItemModel::itemChanged, this, [this](QStandardItem* i) {
        if (!riempimento_ && i->column() == cDataContabilizzazione) dataModificata(i->row());
    });

    plat::runGuarded(
        [&] {
            // Text that is not a number gives 0. Only the value 1 changes anything: it selects the
            // other description when rows are posted one by one.
            bool ok = false;
            const int n = c.ValoreTabX(QStringLiteral("StdContabScad"), false).trimmed().toInt(&ok);
            StdContabScad = ok ? n : 0;
        },
        this);
}

TContPagForm::~TContPagForm() = default;

// Has to be called before CaricaAnteprima: for customers it also changes which flag makes an
// instalment ready, not just the caption.
void TContPagForm::ImpostaEmissionePagamenti(bool emissione)
{
    emissione_ = emissione;
    if (!emissione) return;
    TTabXForm& c = *modulo_->Contesto();
    setCaption(QStringLiteral("Contabilizza emissione pagamenti - Utente: ") + c.GetNomeUser() +
               QStringLiteral(" - Ditta: ") + c.Ditta);
}

// Chooses the flag that makes an instalment ready: payment request issued (true) or paid (false).
// Customers in emission mode skip the setting; in the other cases it decides, and only "1" selects
// the request. A supplier in emission mode with the setting at "0" is thus still selected by
// PAGATO.
bool TContPagForm::UsaRichiestaPagamento()
{
    if (tipo_ == 0 && emissione_) return true;
    return modulo_->Contesto()->ValoreTabX(QStringLiteral("TipoControlloContabScad"), false).trimmed() ==
           QLatin1String("1");
}

QString TContPagForm::TabellaScadenze() const { return tipo_ == 1 ? QStringLiteral("SCADFOR") : QStringLiteral("SCADCLI"); }

// Can be called again at any time to refresh the rows, but dates changed by hand are lost, since
// each row gets its due date back.
bool TContPagForm::CaricaAnteprima()
{
    TTabXForm& c = *modulo_->Contesto();
    TComunicazioneForm comunicazione(this, QStringLiteral("Caricamento anteprima in corso"), false);
    comunicazione.show();
    const QString soggetti = tipo_ == 1 ? QStringLiteral("FORNITO") : QStringLiteral("CLIENTI");
    const QString stato = UsaRichiestaPagamento() ? QStringLiteral("EMESSARICHIESTAPAGAMENTO") : QStringLiteral("PAGATO");
    // Alias of the table whose flags are tested: the live instalments (V) in history mode, the
    // session (E) otherwise. It is the same table that posting later marks, so a row just posted
    // fails the test at the next load.
    const QString x = ModoStorico ? QStringLiteral("V") : QStringLiteral("E");
    // The fields are read by position further down, so a column added in the middle shifts every
    // index after it. The two CASE columns record whether the account and the party were found,
    // which lets posting check the rows without more queries.
    QString sql = QStringLiteral(
                      "SELECT E.DATADOCUMENTO, E.NUMERODOCUMENTO, E.LINEADOCUMENTO, P.RAGSOC, E.IMPORTORATA, "
                      "E.DATASCADENZA, T.DESCRIZIONE, E.CODICEPAGAMENTO, E.NUMERORATA, E.CODICEPERSONA, P.CONTO, "
                      "E.NOTE, CASE WHEN C.CODICE IS NULL THEN 0 ELSE 1 END, CASE WHEN P.CODICE IS NULL THEN 0 ELSE 1 "
                      "END, E.CODICEINTERNO FROM EDITASCA E LEFT JOIN %1 P ON P.CODICE = E.CODICEPERSONA LEFT JOIN "
                      "TIPIPAG T ON T.CODICE = E.TIPOPAGAMENTO LEFT JOIN PCONTI C ON C.CODICE = P.CONTO ")
                      .arg(soggetti);
    // An instalment no longer present in the live table gets NULL flags from this join; the test
    // for 1 below then leaves it out.
    if (ModoStorico) sql += QStringLiteral("LEFT JOIN %1 V ON V.CODICEINTERNO = E.CODICEINTERNO ").arg(TabellaScadenze());
    // Instalments absorbed into a group are left out, as are those already posted. NULL flags
    // count as 0, so an unset ready flag excludes a row while an unset CONTABILIZZATO keeps it.
    sql += QStringLiteral("WHERE E.CODICESESSIONE = :SESSIONE AND COALESCE(E.CODICEINTRAGGRUPP, 0) <= 0 AND "
                          "COALESCE(%1.%2, 0) = 1 AND COALESCE(%1.CONTABILIZZATO, 0) = 0 ORDER BY E.NRIGA")
               .arg(x, stato);
    std::vector<TRigaAnteprimaPag> righe;
    {
        // The inner block ends the statement and the read transaction before the grid is filled.
        TransazioneLettura tr(&c.IBDatabase1);
        plat::Statement s(&c.IBDatabase1, tr.get());
        ImpostaIstruzione(s, sql, {{QStringLiteral("SESSIONE"), sessione_.toLongLong()}});
        s.execQuery();
        while (!s.eof()) {
            TRigaAnteprimaPag r;
            r.DataDoc = s.field(0).asDate();
            r.NumeroDoc = s.field(1).asString().trimmed();
            r.LineaDoc = s.field(2).asString().trimmed();
            r.Soggetto = s.field(3).asString().trimmed();
            r.ImportoRata = s.field(4).asFloat();
            r.DataScad = s.field(5).asDate();
            // The due date is the proposed posting date, until the user edits the cell or
            // reassigns all rows with F3.
            r.DataContabilizzazione = r.DataScad;
            r.TipoPag = s.field(6).asString().trimmed().left(10);
            r.CodicePagamento = qint32(s.field(7).asInt64());
            r.NumeroRata = qint32(s.field(8).asInt64());
            r.CodiceSoggetto = s.field(9).asString().trimmed();
            r.Conto = s.field(10).asString().trimmed();
            r.Note = s.field(11).asString().trimmed().left(30);
            r.ContoCodificato = s.field(12).asInt64() == 1;
            r.SoggettoCodificato = s.field(13).asInt64() == 1;
            r.CodiceInterno = qint32(s.field(14).asInt64());
            righe.push_back(r);
            s.next();
        }
        s.close();
    }
    // Replaced only after the whole read has succeeded, so a database error leaves the earlier
    // rows in place.
    TabAnteprima = std::move(righe);
    mostraAnteprima();
    // With a single row there is nothing to merge, so the single registration is proposed from two
    // rows up and only when all the dates agree. Three rows due on the same day tick the box; one
    // different date leaves it as it was.
    if (TabAnteprima.size() >= 2) {
        bool stessoGiorno = true;
        for (const TRigaAnteprimaPag& r : TabAnteprima)
            stessoGiorno = stessoGiorno && r.DataContabilizzazione == TabAnteprima.front().DataContabilizzazione;
        if (stessoGiorno) CheckUnicaRegistrazione->setChecked(true);
    }
    // False means that nothing is ready to post.
    return !TabAnteprima.empty();
}

// Row n of the model is element n of TabAnteprima. dataModificata and the F3 handler rely on this,
// so the grid must not be sorted or filtered on its own.
void TContPagForm::mostraAnteprima()
{
    riempimento_ = true;
    ModelloAnteprima->setRowCount(0);
    const QColor giallo(0xFF, 0xFF, 0xD9);
    for (const TRigaAnteprimaPag& r : TabAnteprima) {
        QList<QStandardItem*> celle;
        // Cells are appended in call order, which has to be that of Colonna. They are read-only
        // unless asked otherwise, because edits are taken back for the posting date alone.
        const auto cella = [&](const QString& t, bool modificabile = false) {
            auto* i = new QStandardItem(t);
            if (!modificabile) i->setFlags(i->flags() & ~Qt::ItemIsEditable);
            celle << i;
        };
        cella(testoData(r.DataDoc));
        cella(r.NumeroDoc);
        cella(r.LineaDoc);
        cella(r.Soggetto);
        cella(FormattaNumeroFormato(QStringLiteral(",0.00"), r.ImportoRata));
        celle.back()->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        cella(testoData(r.DataScad));
        cella(testoData(r.DataContabilizzazione), true);
        celle.back()->setBackground(giallo);
        cella(r.TipoPag);
        cella(QString::number(r.CodicePagamento));
        cella(QString::number(r.NumeroRata));
        cella(r.CodiceSoggetto);
        cella(r.Conto);
        cella(r.Note);
        cella(QString::number(r.ContoCodificato ? 1 : 0));
        cella(QString::number(r.SoggettoCodificato ? 1 : 0));
        cella(QString::number(r.CodiceInterno));
        ModelloAnteprima->appendRow(celle);
    }
    riempimento_ = false;
    // Puts the cursor on the editable column, so that typing starts an edit at once.
    if (!TabAnteprima.empty()) GridAnteprima->setCurrentIndex(ModelloAnteprima->index(0, cDataContabilizzazione));
}

// Carries a typed date from the grid into TabAnteprima, which is what posting reads.
void TContPagForm::dataModificata(int riga)
{
    if (riga < 0 || riga >= int(TabAnteprima.size())) return;
    QStandardItem* i = ModelloAnteprima->item(riga, cDataContabilizzazione);
    const QDate d = QDate::fromString(i->text().trimmed(), kFormatoData);
    if (d.isValid()) {
        TabAnteprima[size_t(riga)].DataContabilizzazione = d;
        return;
    }
    // Not a date: the row keeps the one it had.
    riempimento_ = true;
    // Writing the text back raises itemChanged again; the flag set around it stops the call from
    // coming back into this method.
    i->setText(testoData(TabAnteprima[size_t(riga)].DataContabilizzazione));
    riempimento_ = false;
}

// F3 is handled when the key is released and goes no further; all other events follow the normal
// path.
bool TContPagForm::eventFilter(QObject* o, QEvent* e)
{
    if (o == GridAnteprima && e->type() == QEvent::KeyRelease) {
        const int tasto = static_cast<QKeyEvent*>(e)->key();
        if (tasto == Qt::Key_F3) {
            plat::runGuarded([&] { GridAnteprimaKeyUp(tasto); }, this);
            return true;
        }
    }
    return plat::Form::eventFilter(o, e);
}

void TContPagForm::GridAnteprimaKeyUp(int tasto)
{
    if (tasto != Qt::Key_F3) return;
    if (TabAnteprima.empty()) {
        Avviso(QStringLiteral("Nessuna scadenza in anteprima"));
        return;
    }
    const QModelIndex corrente = GridAnteprima->currentIndex();
    // Without a current cell the first row supplies the date offered in the dialog; the list is
    // known not to be empty here.
    const int riga = corrente.isValid() ? corrente.row() : 0;
    QDate d = TabAnteprima[size_t(riga)].DataContabilizzazione;
    // If the dialog is not confirmed, no row has been touched yet.
    if (!modulo_->InserisciData(QStringLiteral("Riass. data contab."), QStringLiteral("Inserire la data:"), d, this))
        return;
    for (TRigaAnteprimaPag& r : TabAnteprima) r.DataContabilizzazione = d;
    mostraAnteprima();
    // The rebuild moves the cursor to the first row, so the position held before is restored.
    GridAnteprima->setCurrentIndex(ModelloAnteprima->index(riga, corrente.isValid() ? corrente.column() : 0));
    Informazione(QStringLiteral("Data riassegnata"));
    GridAnteprima->setFocus();
}

void TContPagForm::ButtonChiudiClick() { close(); }

// Plain Escape closes the window as the button does; with a modifier the key is left to the base
// class.
void TContPagForm::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Escape && e->modifiers() == Qt::NoModifier) {
        ButtonChiudiClick();
        return;
    }
    plat::Form::keyPressEvent(e);
}

// Every refusal comes before the transaction is started, so a run that stops at a check has
// written nothing. After that, the first failure ends the run.
void TContPagForm::ButtonContabilizzaClick()
{
    if (TabAnteprima.empty()) {
        Avviso(QStringLiteral("Nessuna scadenza da contabilizzare"));
        return;
    }
    const QString testoCausale = CampoCausale->EditCausalePag->text().trimmed();
    if (testoCausale.isEmpty()) {
        Avviso(QStringLiteral("Impostare una causale pagamento"));
        return;
    }
    const bool clienti = tipo_ == 0;
    double totale = 0;
    bool stessoGiorno = true;
    const QDate primo = TabAnteprima.front().DataContabilizzazione;
    // One pass adds up the total, compares the dates and stops at the first row that cannot be
    // posted.
    for (const TRigaAnteprimaPag& r : TabAnteprima) {
        totale += r.ImportoRata;
        stessoGiorno = stessoGiorno && r.DataContabilizzazione == primo;
        // Comes before the account checks because the account is read from the party's row: an
        // unknown party has no account either, and the message would name the wrong cause.
        if (!r.SoggettoCodificato) {
            Avviso((clienti ? QStringLiteral("Attenzione: il cliente \"") : QStringLiteral("Attenzione: il fornitore \"")) +
                   r.CodiceSoggetto + QStringLiteral("\" non è codificato"));
            return;
        }
        // An empty account is also reported as not found, so this case is told apart before the
        // next check.
        if (r.Conto.isEmpty()) {
            Avviso(QStringLiteral("Attenzione: il soggetto \"") + r.Soggetto + QStringLiteral("\" non ha il conto"));
            return;
        }
        if (!r.ContoCodificato) {
            Avviso(QStringLiteral("Attenzione: il soggetto \"") + r.Soggetto + QStringLiteral("\" ha il conto \"") + r.Conto +
                   QStringLiteral("\" che non è codificato"));
            return;
        }
    }
    const bool unica = CheckUnicaRegistrazione->isChecked();
    // A single registration carries a single date, so rows with different dates cannot share it.
    if (unica && !stessoGiorno) {
        Avviso(QStringLiteral("Attenzione: non tutte le scadenze hanno la stessa data di contabilizzazione"));
        return;
    }
    const TSoggettoPagamento soggetto = clienti ? TSoggettoPagamento::Cliente : TSoggettoPagamento::Fornitore;
    const std::optional<TCausalePagamento> causale =
        VerificaCausalePagamento(soggetto, testoCausale, *moduloContabile_, this);
    // Without a verified payment reason there is no account or sign to post with, so the run ends
    // before any write.
    if (!causale) return;
    const TCausale& cc = causale->CausaleContabile;
    // A reason that asks for a document date, a document number or the party itself needs one
    // value for each. A single registration may cover several documents and parties, so no one
    // value would fit.
    if (unica && (cc.DataDocumento || cc.NumeroDocumento || (clienti && cc.CliFor == cfCliente) ||
                  (!clienti && cc.CliFor == cfFornitore))) {
        Avviso(QStringLiteral("Attenzione, causale inappropriata: richiede valori adatti al caso di contabilizzazione "
                              "singola.\rUtilizzare un'altra causale oppure valutare se togliere la spunta \"Genera unica "
                              "reg. nella stessa data\""));
        return;
    }

    TTabXForm& c = *modulo_->Contesto();
    plat::Transaction& tr = c.IBTransaction1;
    tr.startIfNeeded();
    TScriviDBRegistrazione scrittore(&moduloContabile_, tr);
    // The last condition makes an instalment that is already posted match no row, which the hook
    // takes as a failure; this prevents posting it twice. In history mode the live table is
    // marked, otherwise just the rows of this session, since the instalment code alone does not
    // tell sessions apart.
    const QString marca =
        ModoStorico ? QStringLiteral("UPDATE %1 SET CONTABILIZZATO = 1, ID_CONTABILIZZATO = :REGISTRAZIONE WHERE "
                                     "CODICEINTERNO = :CODICE AND COALESCE(CONTABILIZZATO, 0) = 0")
                          .arg(TabellaScadenze())
                    : QStringLiteral("UPDATE EDITASCA SET CONTABILIZZATO = 1, ID_CONTABILIZZATO = :REGISTRAZIONE WHERE "
                                     "CODICESESSIONE = :SESSIONE AND CODICEINTERNO = :CODICE AND COALESCE(CONTABILIZZATO, "
                                     "0) = 0");
    // The rows a registration names, marked in its own commit.
    std::vector<const TRigaAnteprimaPag*> daMarcare;
    // Prepared once and run again for each row with new parameters.
    plat::Statement marcatura(&c.IBDatabase1, &tr);
    marcatura.setSql(marca);
    marcatura.prepare();
    // Called by the writer before it confirms a registration, whose code is by then in PNota and
    // is stored with the mark. It captures local variables by reference, so the writer must not be
    // used after this method returns.
    scrittore.PrimaDellaConferma = [&](const TRegistrazione& reg, plat::Transaction&) {
        try {
            for (const TRigaAnteprimaPag* r : daMarcare) {
                marcatura.setParam(QStringLiteral("REGISTRAZIONE"), reg.PNota.CodiceInterno);
                marcatura.setParam(QStringLiteral("CODICE"), r->CodiceInterno);
                // The history form of the statement has no SESSIONE parameter, so it is set for
                // the session form only.
                if (!ModoStorico) marcatura.setParam(QStringLiteral("SESSIONE"), sessione_.toLongLong());
                marcatura.execQuery();
                // Read before the close, while the statement still holds the result of its last
                // run.
                const qint64 n = marcatura.rowsAffected();
                marcatura.close();
                if (n != 1)
                    throw ErroreMarcatura{QStringLiteral("la scadenza ") + QString::number(r->CodiceInterno) +
                                          QStringLiteral(" non è più da contabilizzare")};
            }
        } catch (const plat::DbError& e) {
            // Turned into the marking error so that the user is told the session update failed,
            // and not the saving of the registration.
            throw ErroreMarcatura{e.text()};
        }
    };
    TComunicazioneForm comunicazione(this, QString(), false);
    comunicazione.show();
    bool riuscita = true;
    // Hides the waiting window first so that it does not stay over the error message, and records
    // the failure that ends the run.
    const auto fallita = [&](const QString& testo) {
        riuscita = false;
        comunicazione.hide();
        Errore(testo);
    };
    if (unica) {
        comunicazione.ImpostaMessaggio(QStringLiteral("Composizione registrazione"));
        TRegistrazione r;
        TDataModuleContabF::ResetPNota(r.PNota);
        r.PNota.DataRegistrazione = primo;
        r.PNota.Esercizio = QStringLiteral("C");
        r.PNota.Causale = cc.Codice;
        r.PNota.Importo = totale;
        // The total goes on the payment reason's default account and each instalment on its
        // party's account with the opposite sign, so the two sides balance. With sign D and
        // instalments of 100.00 and 50.00 there is one D line of 150.00 and two A lines of 100.00
        // and 50.00.
        TPNotaMov m1;
        m1.Conto = causale->ContoPredefinito1;
        m1.DareAvere = causale->SegnoPredefinito1;
        m1.ImportoTotale = totale;
        r.Movimenti.push_back(m1);
        // Any sign other than "D" gives "D" as the opposite.
        const QString opposto = causale->SegnoPredefinito1 == QLatin1String("D") ? QStringLiteral("A") : QStringLiteral("D");
        for (const TRigaAnteprimaPag& riga : TabAnteprima) {
            TPNotaMov m;
            m.Conto = riga.Conto;
            m.DareAvere = opposto;
            m.ImportoTotale = riga.ImportoRata;
            m.DescrizioneSupplementare = descrizioneRiga(riga, true);
            r.Movimenti.push_back(m);
            // All rows belong to the one registration, so the hook marks the whole list at once.
            // The pointers refer to elements of TabAnteprima, which must not be reloaded until the
            // writing is over.
            daMarcare.push_back(&riga);
        }
        try {
            scrittore.ScriviRegistrazione(r);
        } catch (const ErroreMarcatura& e) {
            fallita(kErroreSessione + e.testo);
        } catch (const ErroreContabilita& e) {
            fallita(QStringLiteral("Errore interno durante il salvataggio della registrazione:\r") + e.testo());
        }
    } else {
        comunicazione.ImpostaMessaggio(QStringLiteral("Composizione registrazioni"));
        // From here to ConfermaLotto the registrations are written as one batch.
        scrittore.IniziaLotto();
        for (const TRigaAnteprimaPag& riga : TabAnteprima) {
            TDatiPagamento dati;
            dati.DataRegistrazione = riga.DataContabilizzazione;
            dati.Importo = riga.ImportoRata;
            dati.DataDocumento = riga.DataDoc;
            dati.NDocumento = riga.NumeroDoc;
            dati.CodiceSoggetto = riga.CodiceSoggetto;
            dati.ContoSoggetto = riga.Conto;
            // Setting 1 has the description composed from the session and the instalment code.
            // Otherwise the row's own text is used, uncut when it holds the date.
            dati.Descrizione = StdContabScad == 1 ? ComponiDescrSupplStd2(c.IBDatabase1, soggetto,
                                                                         qint32(sessione_.toLongLong()), riga.CodiceInterno)
                                                  : descrizioneRiga(riga, false);
            TRegistrazione r = ComponiRegistrazionePagamento(*causale, soggetto, dati);
            // Replaces the list rather than adding to it. An earlier row left in it would already
            // be marked, its update would match nothing and the next registration would fail.
            daMarcare.assign(1, &riga);
            try {
                scrittore.ScriviRegistrazione(r);
            } catch (const ErroreMarcatura& e) {
                fallita(kErroreSessione + e.testo);
            } catch (const ErroreContabilita& e) {
                fallita(QStringLiteral("Errore interno durante il salvataggio della registrazione:\r") + e.testo());
            }
            // The rows after a failed one are not attempted.
            if (!riuscita) break;
        }
        // What was written before a failure stays, with its marks.
        try {
            scrittore.ConfermaLotto();
        } catch (const ErroreContabilita& e) {
            // An error at the confirmation is shown only if no earlier one was, so a run gives one
            // error message at most.
            if (riuscita) fallita(QStringLiteral("Errore interno durante il salvataggio della registrazione:\r") + e.testo());
        }
    }
    comunicazione.hide();
    if (!riuscita) return;
    // Commits and keeps the transaction usable for the work that follows on it.
    tr.commitRetaining();
    // Set only when every row has been posted; a run that stopped halfway leaves it unchanged.
    eseguita_ = true;
    plat::messageDlg(QStringLiteral("Contabilizzazione effettuata"), plat::MsgType::Confirmation, plat::mbOK);
    // The rows just posted now have CONTABILIZZATO at 1 and disappear from the preview, so a
    // second click cannot pick them up again.
    CaricaAnteprima();
}

} // namespace warf
