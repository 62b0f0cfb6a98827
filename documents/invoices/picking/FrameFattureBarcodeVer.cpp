/*
 * Runs the scan check of an invoice's picked goods: the load reads the document's rows in groups,
 * turns them into the check rows of TabBarcodeVer and chooses between counting by article and
 * picking by location class. Scans and buttons change those rows and the shared counters. The grid
 * is a drawing of them, with the index of the check row stored in its items, so whatever reorders
 * or replaces TabBarcodeVer must redraw before the current row is asked for. Inizializza comes
 * before the first load, since it chooses the table to read and write.
 */
#include "documents/invoices/picking/FrameFattureBarcodeVer.h"

#include <QBrush>
#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <map>

#include "articles/commands/UbicazioniArticolo.h"
#include "documents/core/dialogs/Messaggi.h"
#include "documents/core/rows/BarraVerifica.h"
#include "documents/core/lert/DMLert.h"
#include "documents/core/tags/TagUbicazioni.h"
#include "documents/invoices/picking/NoteVerificaFatture.h"
#include "framework/context/TabXForm.h"
#include "framework/db/ErroreSql.h"
#include "framework/ui/dialogs/Avvisi.h"
#include "framework/ui/register/Registro.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/ui/Form.h"
#include "platform/ui/HandlerGuard.h"
#include "warehouse/data/DMWarf.h"

namespace warf {

namespace {

QString testoEccezione(const std::exception& e) { return QString::fromUtf8(e.what()); }

} // namespace

// Wires the controls that work inside the page; ButtonFine and ButtonVerificaImballo get their
// handlers from whoever creates the frame.
TFrameFattureBarcodeVer::TFrameFattureBarcodeVer(QWidget* parent) : QWidget(parent)
{
    auto* principale = new QVBoxLayout(this);
    const TBarraVerifica barra = CostruisciBarraVerifica(this);
    ButtonBarcode = barra.ButtonBarcode;
    EditBarcode = barra.EditBarcode;
    ButtonImpostaQta = barra.ButtonImpostaQta;
    ButtonBSCARUBI = barra.ButtonBSCARUBI;
    GroupOrdinamento = barra.GroupOrdinamento;
    GroupTipoUbicazione = barra.GroupTipoUbicazione;
    RadioOrdinamento = barra.RadioOrdinamento;
    RadioTipoUbicazione = barra.RadioTipoUbicazione;
    principale->addLayout(barra.Riga);

    GridBarcodeVer = new QTableWidget(this);
    GridBarcodeVer->setObjectName(QStringLiteral("GridBarcodeVer"));
    GridBarcodeVer->setEditTriggers(QAbstractItemView::NoEditTriggers);
    GridBarcodeVer->setSelectionBehavior(QAbstractItemView::SelectRows);
    GridBarcodeVer->setSelectionMode(QAbstractItemView::SingleSelection);
    principale->addWidget(GridBarcodeVer, 1);

    const TTotaliVerifica totali = CostruisciTotaliVerifica(this);
    LabelTotArticoli = totali.LabelTotArticoli;
    LabelTotArticoliSparati = totali.LabelTotArticoliSparati;
    ButtonSalva = totali.ButtonSalvaSituazione;
    ButtonVisualizza = totali.ButtonVisualizza;
    ButtonVerificaImballo = totali.ButtonVerificaImballo;
    ButtonFine = totali.ButtonFine;
    principale->addLayout(totali.Riga);

    connect(ButtonBarcode, &QPushButton::clicked, this, [this] { EditBarcode->setFocus(); });
    connect(EditBarcode, &QLineEdit::returnPressed, this, plat::guarded([this] { EditBarcodeInvio(); }, this));
    connect(ButtonImpostaQta, &QPushButton::clicked, this, plat::guarded([this] { ButtonImpostaQtaClick(); }, this));
    connect(ButtonBSCARUBI, &QPushButton::clicked, this, plat::guarded([this] { ButtonBSCARUBIClick(); }, this));
    connect(ButtonSalva, &QPushButton::clicked, this, plat::guarded([this] { ButtonSalvaClick(); }, this));
    // idClicked comes from a user's click and not from setChecked, so the load can reset both
    // radio groups without a redraw half way through.
    connect(RadioOrdinamento, &QButtonGroup::idClicked, this, [this](int) {
        ordina();
        mostra();
    });
    connect(RadioTipoUbicazione, &QButtonGroup::idClicked, this, [this](int) { mostra(); });
}

// Acquisto must be set before this runs: the table name chosen here goes into the read, the save
// and the update of the notes.
void TFrameFattureBarcodeVer::Inizializza() { TabellaRighe = Acquisto ? QStringLiteral("RIGHEFATTURECAR") : QStringLiteral("RIGHE"); }

int TFrameFattureBarcodeVer::utente() const { return ModuloDocumenti->Contesto()->GetNumUser(); }

void TFrameFattureBarcodeVer::AbilitaControlli(bool abilita)
{
    ButtonFine->setEnabled(abilita);
    // isHidden tells a button hidden on purpose, while isVisible would be false also whenever the
    // page itself is not shown. ButtonSalva needs mode 1 too, so by class it stays disabled when
    // the rest is enabled.
    for (QPushButton* b : {ButtonSalva, ButtonVerificaImballo, ButtonImpostaQta})
        if (!b->isHidden()) b->setEnabled(abilita && (b != ButtonSalva || ModalitaVerifica == 1));
}

bool TFrameFattureBarcodeVer::Visibile(int riga) const
{
    const int tipo = RadioTipoUbicazione->checkedId();
    // Button 0 keeps class R and button 1 class S; 2, or -1 with nothing checked, lets every row
    // pass.
    if (tipo != 0 && tipo != 1) return true;
    return TabBarcodeVer[size_t(riga)].ClassUbicazione == (tipo == 0 ? QLatin1String("R") : QLatin1String("S"));
}

// Translates the grid's row into an index of TabBarcodeVer, because the filter makes the two
// differ: with check rows 3 and 5 shown, grid row 1 gives 5. Without a selection or an item it
// returns -1, which callers must test for before indexing.
int TFrameFattureBarcodeVer::RigaCorrente() const
{
    const int r = GridBarcodeVer->currentRow();
    if (r < 0) return -1;
    const QTableWidgetItem* i = GridBarcodeVer->item(r, 0);
    return i ? i->data(Qt::UserRole).toInt() : -1;
}

void TFrameFattureBarcodeVer::ImpostaRigaCorrente(int riga)
{
    // A row hidden by the filter is not found, and the selection stays where it was.
    for (int r = 0; r < GridBarcodeVer->rowCount(); ++r)
        if (GridBarcodeVer->item(r, 0)->data(Qt::UserRole).toInt() == riga) {
            GridBarcodeVer->setCurrentCell(r, 0);
            return;
        }
}

void TFrameFattureBarcodeVer::AnnullaFiltro()
{
    // setChecked fires no idClicked, so the redraw has to be asked for here.
    RadioTipoUbicazione->button(2)->setChecked(true);
    mostra();
}

// ---------------------------------------------------------------- load

std::vector<TGruppoPicking> TFrameFattureBarcodeVer::leggiGruppi(bool& conInfo)
{
    TTabXForm* ctx = ModuloDocumenti->Contesto();
    TDataModuleWarf* mag = ModuloDocumenti->ModuloMagazzino;
    // Exactly 1 takes the location written on the invoice row; other values take the article's
    // location from PROGMAG, for the current warehouse and opening.
    const bool dalleRighe = mag->ValoreTabX(QStringLiteral("GestioneUbicazioni"), false).trimmed() == QLatin1String("1");
    ctx->IBTransaction1.startIfNeeded();
    plat::Query q(&ctx->IBDatabase1, &ctx->IBTransaction1);
    // One statement: the rows with their third code and default location,
    // grouped here in row order.
    ImpostaIstruzione(q,
                      QStringLiteral("SELECT R.CODICEARTICOLO, COALESCE(R.ESTENSIONECODICE, ''), A.CODICE3, R.UBICAZIONE, "
                                     "P.UBICAZIONE, R.QUANTITA, R.NOTE FROM ") +
                          TabellaRighe +
                          QStringLiteral(" R LEFT JOIN ANAMAG A ON A.CODICE = R.CODICEARTICOLO AND "
                                         "COALESCE(A.ESTENSIONE, '') = COALESCE(R.ESTENSIONECODICE, '') "
                                         "LEFT JOIN PROGMAG P ON P.CODICE = R.CODICEARTICOLO AND "
                                         "COALESCE(P.ESTENSIONE, '') = COALESCE(R.ESTENSIONECODICE, '') AND "
                                         "P.MAGAZZINO = :MAG AND P.IDAPERTURA = :APERTURA "
                                         "WHERE R.CODICEFATTURA = :ID AND COALESCE(R.CODICEARTICOLO, '') <> '' "
                                         "ORDER BY R.CODICEARTICOLO, R.NRIGA"),
                      {{QStringLiteral("MAG"), mag->MagazzinoCorrente.trimmed().toLongLong()},
                       {QStringLiteral("APERTURA"), mag->IDAperturaCorrente.trimmed().toLongLong()},
                       {QStringLiteral("ID"), IDDocumento.toLongLong()}});
    q.open();
    std::vector<TGruppoPicking> gruppi;
    // Finds a group by its key, while the vector keeps the order in which the groups first came
    // from the query.
    std::map<std::tuple<QString, QString, QString, QString>, size_t> indice;
    conInfo = false;
    for (; !q.eof(); q.next()) {
        auto testo = [&q](int i) { return q.field(i)->isNull() ? QString() : q.field(i)->asString(); };
        TGruppoPicking g;
        g.Codice = testo(0).trimmed();
        g.Estensione = testo(1).trimmed();
        g.Codice3 = testo(2).trimmed();
        g.Ubicazione = (dalleRighe ? testo(3) : testo(4)).trimmed();
        const auto k = std::make_tuple(g.Codice, g.Estensione, g.Codice3, g.Ubicazione);
        // The size is read before the push, so a new key gets the position its group is about to
        // take: with three groups stored it maps to 3. A known key yields its old position and the
        // row is added there.
        auto [it, nuovo] = indice.try_emplace(k, gruppi.size());
        if (nuovo) gruppi.push_back(g);
        // Taken after the push, which can move the vector's storage and would leave an earlier
        // reference dangling.
        TGruppoPicking& x = gruppi[it->second];
        // Amounts of 4, null and 6 in one group make 10.
        x.Quantita += q.field(5)->isNull() ? 0 : q.field(5)->asFloat();
        const QString nota = testo(6);
        if (nota.contains(QStringLiteral("<InfoPicking>"))) conInfo = true;
        // Kept even when empty, since the load must see the rows that lack a location tag to
        // choose the mode.
        x.Note.push_back(nota);
    }
    q.close();
    return gruppi;
}

void TFrameFattureBarcodeVer::CaricaAnteprimaVerifica(const QString& id)
{
    IDDocumento = id;
    // The old rows and counters go before the read, so a failure shows an empty grid and not the
    // previous document's.
    TotArticoli = TotArticoliSparati = 0;
    ProssimoNumeroSeq = 1;
    TabBarcodeVer.clear();
    RadioTipoUbicazione->button(2)->setChecked(true);
    GroupTipoUbicazione->setEnabled(false);
    RadioOrdinamento->button(0)->setChecked(true);
    bool conInfo = false;
    std::vector<TGruppoPicking> gruppi;
    try {
        gruppi = leggiGruppi(conInfo);
    } catch (const std::exception& e) {
        Errore(TestoErrore(QStringLiteral("Errore interno durante la lettura del testo"), testoEccezione(e)));
        mostra();
        return;
    }
    // By class when the virtual location is on and every row is located.
    bool perClasse =
        ModuloDocumenti->ModuloMagazzino->ValoreTabX(QStringLiteral("AbilitaNonUbicatoVirtuale"), false).trimmed() ==
        QLatin1String("1");
    // One note without the tag is enough for the whole document to be checked by article, because
    // columns and handlers follow a single mode: nine tagged rows and one untagged give mode 1.
    for (const TGruppoPicking& g : gruppi)
        for (const QString& n : g.Note)
            if (!tagnote::HaTipoUbicazione(n)) perClasse = false;
    ModalitaVerifica = perClasse ? 2 : 1;
    if (perClasse) {
        QStringList senza;
        TabBarcodeVer = RighePerClasse(gruppi, TotArticoli, TotArticoliSparati, ProssimoNumeroSeq, senza);
        for (const QString& a : senza)
            Avviso(QStringLiteral("Articolo ") + a + QStringLiteral(": impossibile determinare la classificazione dell'ubicazione"));
    } else {
        // The question comes up only when some note carries the InfoPicking tag; otherwise
        // ricarica is false and nothing is asked.
        const bool ricarica = conInfo && plat::messageDlg(QStringLiteral("Caricare la situazione precedentemente salvata?"),
                                                       plat::MsgType::Warning, plat::mbYesNo) == plat::mrYes;
        TabBarcodeVer = RighePerArticolo(gruppi, ricarica, TotArticoli, TotArticoliSparati, ProssimoNumeroSeq);
    }
    // ButtonSalvaClick reads this enabled state to tell the two modes apart, so it is more than a
    // matter of looks.
    GroupTipoUbicazione->setEnabled(perClasse);
    ButtonSalva->setEnabled(!perClasse);
    ButtonImpostaQta->setVisible(!perClasse);
    ButtonBSCARUBI->setVisible(perClasse);
    // Sorting must come first, since mostra writes the positions in TabBarcodeVer into the grid.
    ordina();
    mostra();
    if (GridBarcodeVer->rowCount() > 0) GridBarcodeVer->setCurrentCell(0, 0);
    EditBarcode->setFocus();
}

// ---------------------------------------------------------------- display

void TFrameFattureBarcodeVer::ordina()
{
    const bool perUbicazione = RadioOrdinamento->checkedId() == 1;
    // The sort is stable, so rows that tie on the key keep their previous order: choosing the
    // location order after the code order leaves the articles of one location sorted by code.
    std::stable_sort(TabBarcodeVer.begin(), TabBarcodeVer.end(), [perUbicazione](const TRigaPicking& a, const TRigaPicking& b) {
        const QString& x = perUbicazione ? a.Ubicazione : a.Codice;
        const QString& y = perUbicazione ? b.Ubicazione : b.Codice;
        return x.compare(y, Qt::CaseInsensitive) < 0;
    });
}

void TFrameFattureBarcodeVer::mostra()
{
    // Read before the clear below, which deletes the items that hold the indexes.
    const int corrente = RigaCorrente();
    const bool classe = ModalitaVerifica == 2;
    QStringList titoli{QStringLiteral("Codice"), QStringLiteral("Estensione"), QStringLiteral("Codice3"),
                       QStringLiteral("Quantita")};
    // By class the grid has ten columns, by article seven. riempiRiga builds its values in the
    // same order, and the two lists must change together.
    if (classe) titoli << QStringLiteral("QTot");
    titoli << QStringLiteral("QuantitaEvasa") << QStringLiteral("Ordine") << QStringLiteral("Ubicazione");
    if (classe) titoli << QStringLiteral("ClassUbicazione") << QStringLiteral("STO_UBICAZ");
    GridBarcodeVer->clear();
    GridBarcodeVer->setColumnCount(int(titoli.size()));
    GridBarcodeVer->setHorizontalHeaderLabels(titoli);
    std::vector<int> righe;
    for (int i = 0; i < int(TabBarcodeVer.size()); ++i)
        if (Visibile(i)) righe.push_back(i);
    GridBarcodeVer->setRowCount(int(righe.size()));
    for (int r = 0; r < int(righe.size()); ++r) riempiRiga(r, righe[size_t(r)]);
    LabelTotArticoli->setText(QString::number(TotArticoli));
    LabelTotArticoliSparati->setText(QString::number(TotArticoliSparati));
    if (corrente >= 0) ImpostaRigaCorrente(corrente);
}

// Draws one check row in place; mostra uses it for the whole grid and mostraRiga after a counted
// scan.
void TFrameFattureBarcodeVer::riempiRiga(int r, int riga)
{
    const bool classe = ModalitaVerifica == 2;
    const TRigaPicking& v = TabBarcodeVer[size_t(riga)];
    QStringList valori{v.Codice, v.Estensione, v.Codice3, QString::number(v.Quantita)};
    if (classe) valori << QString::number(v.QTot);
    // Order 0 means that no sequence number was given yet and is shown blank.
    valori << QString::number(v.QuantitaEvasa) << (v.Ordine > 0 ? QString::number(v.Ordine) : QString()) << v.Ubicazione;
    if (classe) valori << v.ClassUbicazione << v.StoUbicaz;
    QBrush sfondo;
    // The picked amount is measured against QTot by class and against Quantita by article.
    switch (ColoreVerifica(v.QuantitaEvasa, classe ? v.QTot : v.Quantita)) {
    case TColoreVerifica::Nessuno: sfondo = palette().base(); break;
    case TColoreVerifica::Parziale: sfondo = QBrush(Qt::yellow); break;
    case TColoreVerifica::Completo: sfondo = QBrush(QColor(0, 255, 0)); break;
    case TColoreVerifica::Eccesso: sfondo = QBrush(Qt::red); break;
    }
    for (int c = 0; c < valori.size(); ++c) {
        // Items are missing after mostra has cleared the grid and present when a single row is
        // redrawn, so they are created on demand.
        QTableWidgetItem* it = GridBarcodeVer->item(r, c);
        if (!it) {
            it = new QTableWidgetItem;
            GridBarcodeVer->setItem(r, c, it);
        }
        it->setText(valori[c]);
        it->setBackground(sfondo);
        it->setForeground(palette().windowText());
        // Column 0 alone carries the index, and the lookups by check row read it from there.
        if (c == 0) it->setData(Qt::UserRole, riga);
    }
}

void TFrameFattureBarcodeVer::mostraRiga(int riga)
{
    // With the row filtered out nothing is redrawn, but the counter below is still updated.
    for (int r = 0; r < GridBarcodeVer->rowCount(); ++r)
        if (GridBarcodeVer->item(r, 0)->data(Qt::UserRole).toInt() == riga) riempiRiga(r, riga);
    LabelTotArticoliSparati->setText(QString::number(TotArticoliSparati));
}

// ---------------------------------------------------------------- scans

void TFrameFattureBarcodeVer::EditBarcodeInvio()
{
    const QString letto = EditBarcode->text();
    // Equal counters end the scanning before any search; a document without rows has 0 and 0 and
    // stops here as well.
    if (TotArticoliSparati == TotArticoli) {
        Informazione(QStringLiteral("Sono già stati evasi tutti gli articoli del documento"));
        EditBarcode->clear();
        return;
    }
    LetturaBarcode(letto);
    // Emptied and focused again even after a refused scan, so the next one can follow without the
    // mouse.
    EditBarcode->clear();
    EditBarcode->setFocus();
}

void TFrameFattureBarcodeVer::LetturaBarcode(const QString& letto)
{
    std::vector<bool> visibili(TabBarcodeVer.size());
    // The search gets the filter's verdict for each row, in the same index order as TabBarcodeVer.
    for (size_t i = 0; i < visibili.size(); ++i) visibili[i] = Visibile(int(i));
    const int i = TrovaRigaScansione(TabBarcodeVer, letto, visibili);
    if (i < 0) {
        Avviso(QStringLiteral("Articolo non trovato nel testo di questo documento"));
        return;
    }
    // Has to come before the branch on the mode: ButtonBSCARUBIClick takes no argument and works
    // on the grid's current row.
    ImpostaRigaCorrente(i);
    if (ModalitaVerifica == 2) {
        ButtonBSCARUBIClick();
        return;
    }
    // ContaPezzo answers with the reason for a refusal, and an empty text means that the unit was
    // counted.
    if (const QString no = ContaPezzo(TabBarcodeVer[size_t(i)], TotArticoliSparati, ProssimoNumeroSeq); !no.isEmpty()) {
        Informazione(no);
        return;
    }
    // Only the picked row changes: the rest of the grid stays as drawn.
    mostraRiga(i);
}

void TFrameFattureBarcodeVer::ButtonImpostaQtaClick()
{
    const int i = RigaCorrente();
    if (i < 0) return;
    TRigaPicking& r = TabBarcodeVer[size_t(i)];
    // A first check before the question, so that nobody types a quantity for a row that refuses
    // it; the typed value has its own check in QuantitaManuale.
    if (const QString no = ControlloQuantitaManuale(r, TotArticoli, TotArticoliSparati); !no.isEmpty()) {
        Avviso(no);
        return;
    }
    QString valore = QString::number(r.QuantitaEvasa);
    if (!InputQuery(QStringLiteral("Articolo ") + r.Codice, QStringLiteral("Inserire quantità"), valore, this)) return;
    if (const QString no = QuantitaManuale(r, valore, TotArticoliSparati, ProssimoNumeroSeq); !no.isEmpty()) {
        Avviso(no);
        return;
    }
    mostra();
}

void TFrameFattureBarcodeVer::ButtonBSCARUBIClick()
{
    const int i = RigaCorrente();
    if (i < 0) return;
    TRigaPicking& r = TabBarcodeVer[size_t(i)];
    // The number is given before the list opens and stays even if the user cancels. With
    // ProssimoNumeroSeq at 3 this row gets 3 and the next new one 4; opening this row again keeps
    // 3.
    if (r.Ordine == 0) r.Ordine = ProssimoNumeroSeq++;
    auto lista = TListaUbicazioniForm::CreateDocPrelievo(
        this, ModuloDocumenti, r.Codice, r.Estensione, QStringLiteral("OPERATIVA"), IDDocumento, r.StoUbicaz,
        Acquisto ? QStringLiteral("FATTURECAR") : QStringLiteral("FATTURE"), QString::number(RadioTipoUbicazione->checkedId()));
    if (!lista || lista->showModal() != plat::mrOk) return;
    // Copied because r refers into the vector that ApplicaPrelievo receives; the two texts stay
    // valid whatever it does to the rows.
    const QString codice = r.Codice, estensione = r.Estensione;
    ApplicaPrelievo(TabBarcodeVer, codice, estensione, lista->TestoPick, lista->TotalePrelevato, TotArticoliSparati);
    mostra();
    ImpostaRigaCorrente(i);
}

bool TFrameFattureBarcodeVer::ControlloUscita()
{
    // Picking more than asked counts as complete too: 12 units out of 10 leave without a question.
    if (TotArticoliSparati >= TotArticoli) return true;
    return Conferma(QStringLiteral("Non è stata completata la verifica di tutti i barcode. Uscire lo stesso?"));
}

// ---------------------------------------------------------------- notes

void TFrameFattureBarcodeVer::ButtonSalvaClick()
{
    // The location group is enabled by class only, where the picks reach the notes through
    // RiportaUbicazioni on leaving.
    if (GroupTipoUbicazione->isEnabled()) return;
    // A callback that was not set counts as permission.
    if (ScritturaConsentita && !ScritturaConsentita()) return;
    if (TotArticoliSparati == 0) {
        Avviso(QStringLiteral("Non è stato ancora prelevato nessun articolo"));
        return;
    }
    std::vector<TTagArticolo> tag;
    // Rows with nothing picked get no tag.
    for (const TRigaPicking& v : TabBarcodeVer)
        if (v.QuantitaEvasa > 0) tag.push_back({v.Codice, v.Estensione, TestoInfoPicking(utente(), v.QuantitaEvasa, v.Ordine)});
    // The release and the retaking of the lock are passed in, so that the lock is not dropped when
    // the user refuses the confirmation.
    SalvaSituazioneFattura(ModuloDocumenti->Contesto(), TabellaRighe, IDDocumento, tag, &NoteConInfoPicking,
                           RilasciaBlocco, LockFatture);
    if (GridBarcodeVer->rowCount() > 0) GridBarcodeVer->setCurrentCell(0, 0);
}

void TFrameFattureBarcodeVer::RiportaUbicazioni()
{
    // A read-only user checks the picks and writes nothing.
    if (ScritturaConsentita && !ScritturaConsentita()) return;
    // From here on, failed or not, the code reaches the retaking at the end; the return above
    // comes earlier and leaves the lock untouched.
    if (RilasciaBlocco) RilasciaBlocco();
    TTabXForm* ctx = ModuloDocumenti->Contesto();
    ctx->IBTransaction1.startIfNeeded();
    plat::Query q(&ctx->IBDatabase1, &ctx->IBTransaction1);
    // Declared outside the try so that the handler can record the statement that failed; both are
    // still empty if the first read fails.
    QString sql;
    ParametriSql par;
    try {
        const std::vector<TNotaArticolo> prime =
            PrimeNoteArticoli(RigheNoteDocumento(q, TabellaRighe, QStringLiteral("CODICEFATTURA"), IDDocumento.toLongLong()));
        // The update names no row number, so an article on rows 2 and 5 gets the same note on
        // both.
        for (const TNotaArticolo& n : NoteRiportoPick(TabBarcodeVer, prime, utente())) {
            sql = QStringLiteral("UPDATE ") + TabellaRighe +
                  QStringLiteral(" SET NOTE = :NOTE WHERE CODICEFATTURA = :ID AND CODICEARTICOLO = :ART AND "
                                 "COALESCE(ESTENSIONECODICE, '') = :EST");
            par = {{QStringLiteral("NOTE"), n.Note},
                   {QStringLiteral("ID"), IDDocumento.toLongLong()},
                   {QStringLiteral("ART"), n.Codice},
                   {QStringLiteral("EST"), n.Estensione}};
            ImpostaIstruzione(q, sql, par);
            q.execSQL();
        }
        // One commit after the loop, so a failure half way leaves no article with a new note while
        // others keep the old one.
        ctx->IBTransaction1.commitRetaining();
    } catch (const std::exception& e) {
        SalvaErroreSql(sql, par);
        // A rollback that fails too is swallowed, so the user still hears of the first error and
        // the lock is still retaken.
        try {
            ctx->IBTransaction1.rollbackRetaining();
        } catch (const std::exception&) {
        }
        Errore(TestoErrore(QStringLiteral("Errore interno durante l'aggiornamento delle note testo"), testoEccezione(e)));
    }
    if (LockFatture) LockFatture();
}

} // namespace warf
