// The serial check of the "KELV2012" model (one check row per serial row
// of the note), its cartons and packing list, transit locations, the carton
// keys, and the check log with the serial repair on leaving.
#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

#include "documents/core/colli/PackingList.h"
#include "documents/core/colli/StampaPackingList.h"
#include "documents/core/dialogs/Messaggi.h"
#include "documents/core/lert/DMLert.h"
#include "documents/transport_notes/editor/StampaDDT.h"
#include "framework/context/TabXForm.h"
#include "framework/db/ErroreSql.h"
#include "framework/db/Schema.h"
#include "framework/ui/dialogs/Avvisi.h"
#include "framework/ui/dialogs/Segnalazioni.h"
#include "framework/ui/register/ApriFinestre.h"
#include "framework/ui/register/Registro.h"
#include "picking/verifiche/FrameDDTBarcodeVer.h"
#include "picking/verifiche/InsColloForm.h"
#include "platform/audio/AudioPlayer.h"
#include "platform/db/Query.h"
#include "warehouse/data/DMWarf.h"

namespace warf {

namespace {

// Null and blank columns both come back as an empty string, so code that tests isEmpty() cannot
// tell one from the other. The trim also strips the padding of fixed-width columns, which would
// otherwise break the plain == comparisons made on serials and codes further down.
QString testo(plat::Query& q, int i) { return q.field(i)->isNull() ? QString() : q.field(i)->asString().trimmed(); }
// The way back to the database: an empty text becomes an invalid QVariant, meant to be stored as
// null rather than as an empty string.
QVariant nullaSeVuota(const QString& s) { return s.isEmpty() ? QVariant() : QVariant(s); }

// The carton and pieces of an assignment "<progressive>=<pieces>;", blanks
// around it ignored; false when it has no "=".
bool leggiAssegnazione(const QString& info, QString& collo, QString& pezzi)
{
    // Worked example: " 3=2; " is trimmed to "3=2;", the "=" is at 1, so collo becomes "3" and
    // pezzi "2". The pieces stay text and may not be a number, so callers convert them and fall
    // back to 1.
    const QString t = info.trimmed();
    const int i = t.indexOf(QLatin1Char('='));
    // Both outputs are left untouched here, so a caller must look at the result before reading
    // them.
    if (i < 0) return false;
    collo = t.left(i).trimmed();
    pezzi = t.mid(i + 1);
    // One closing semicolon is removed, not several, and a text without it is accepted too, as
    // when someone has typed "3=2" by hand in the grid.
    if (pezzi.endsWith(QLatin1Char(';'))) pezzi.chop(1);
    return true;
}

} // namespace

// ---------------------------------------------------------------- notices

void TFrameDDTBarcodeVer::suonoErrore()
{
    // The sound is a setting: with no file configured the frame stays silent and no player is
    // created.
    const QString file = tabX("SUONOERROREDDTCAR");
    if (file.isEmpty()) return;
    auto* lettore = findChild<plat::AudioPlayer*>(QStringLiteral("StockAudioPlayer"));
    // The player is created on the first error and found again by its object name afterwards. The
    // frame is its parent and deletes it, so the name must stay the same in both places or a new
    // player would pile up at every error.
    if (!lettore) {
        lettore = new plat::AudioPlayer(this);
        lettore->setObjectName(QStringLiteral("StockAudioPlayer"));
    }
    lettore->play(file);
}

// Used for every refusal of the serial scan, so that the operator hears the error before having to
// read it. The parameter hides the file's helper testo() inside this body.
void TFrameDDTBarcodeVer::erroreSeriale(const QString& testo)
{
    suonoErrore();
    avviso(testo);
}

// Same sound as an error, followed by a question. The answer is returned as it is, and a false one
// makes the scan stop before anything is written.
bool TFrameDDTBarcodeVer::domandaSeriale(const QString& testo)
{
    suonoErrore();
    return DomandaLettore(testo, SlotContesto, this);
}

// ---------------------------------------------------------------- load

void TFrameDDTBarcodeVer::caricaKELV2012()
{
    // Both counters restart here and are counted again while the rows are read; after that a
    // successful scan adds one to TotaleSparati without a reload.
    TotaleSparati = TotaleArticoli = 0;
    // One setting switches the window between two faces: the carton controls, or the notes button
    // and text. The same flag later decides whether carton and location data are put in the rows.
    const bool pkList = tabX("AbilitaPackingList") == QLatin1String("1");
    for (QWidget* w : std::initializer_list<QWidget*>{ButtonColloPkList, ComboColloPkList, LabelTipoCartoneTitolo,
                                                      LabelTipoCartone, LabelInfoPackingList, ButtonStPkList})
        w->setVisible(pkList);
    ButtonNote->setVisible(!pkList);
    MemoNote->setVisible(!pkList);
    CheckBoxAbilitaMovimentazioneSerialiAltriMag->show();
    TTabXForm* ctx = contesto();
    {
        QString note, operatore;
        leggiTestata(note, operatore);
        MemoNote->setPlainText(note);
    }
    plat::Query q(&ctx->IBDatabase1, &TransazioneVer);
    if (pkList) {
        ImpostaIstruzione(q, QStringLiteral("SELECT MAGAZZINOCOLLEGATO FROM LINEE WHERE NOME = :L"),
                          {{QStringLiteral("L"), LineaDocumento}});
        q.open();
        MagazzinoDocumento = q.isEmpty() ? QString() : testo(q, 0);
        // The query has to be closed before CaricaColliPkList below, which restarts the
        // transaction this query runs on.
        q.close();
        // A line without a linked warehouse falls back to the current one. CheckUbicazione looks
        // up locations in this warehouse and the packing list stores it beside the transit
        // location.
        if (MagazzinoDocumento.isEmpty()) MagazzinoDocumento = ModuloDocumenti->ModuloMagazzino->MagazzinoCorrente.trimmed();
        CaricaColliPkList(IdDocumento.toLongLong());
        // A reload forgets the transit location, so it has to be scanned again before it is
        // applied to serials.
        UbicazioneTransCorrente.clear();
        EditUbicazTransCorr->clear();
    }
    preparaTabella(TLayout::Seriale);
    // The two subqueries find, for the same article, extension and serial, the first packing list
    // entry by ID in a carton of this note that is not cancelled. One builds the assignment text,
    // for example "3=1;" for one piece in carton 3, in the form leggiAssegnazione takes apart; the
    // other gives the transit location. Extensions are compared through COALESCE because a null
    // would never equal another null.
    ImpostaIstruzione(q,
                      QStringLiteral("SELECT R.CODICEARTICOLO, COALESCE(R.ESTENSIONECODICE, ''), R.SERIALE, R.SERIALEUSCITO, "
                                     "R.UBICAZIONE, (SELECT FIRST 1 C.PROGINCOLLIDOC || '=' || CAST(A.QUANTITA AS INTEGER) || ';' "
                                     "FROM PKLISTARTICOLI A JOIN PKLISTCOLLI C ON C.ID = A.IDCOLLO WHERE C.IDDOC = R.CODICEDOCUMENTO "
                                     "AND C.LINEADOC = :LINEA AND COALESCE(C.ANNULLATO, 0) = 0 AND A.ARTICOLO = R.CODICEARTICOLO "
                                     "AND COALESCE(A.ESTENSIONE, '') = COALESCE(R.ESTENSIONECODICE, '') AND A.SERIALE = R.SERIALE "
                                     "ORDER BY A.ID), (SELECT FIRST 1 A.UBICAZIONE_TRANS FROM PKLISTARTICOLI A JOIN PKLISTCOLLI C "
                                     "ON C.ID = A.IDCOLLO WHERE C.IDDOC = R.CODICEDOCUMENTO AND C.LINEADOC = :LINEA AND "
                                     "COALESCE(C.ANNULLATO, 0) = 0 AND A.ARTICOLO = R.CODICEARTICOLO AND COALESCE(A.ESTENSIONE, '') = "
                                     "COALESCE(R.ESTENSIONECODICE, '') AND A.SERIALE = R.SERIALE ORDER BY A.ID) "
                                     "FROM RIGHEDDT R WHERE R.CODICEDOCUMENTO = :ID AND COALESCE(R.CODICEARTICOLO, '') <> '' "
                                     "ORDER BY R.CODICEARTICOLO, R.ESTENSIONECODICE, R.NRIGA"),
                      {{QStringLiteral("ID"), IdDocumento.toLongLong()}, {QStringLiteral("LINEA"), LineaDocumento}});
    q.open();
    std::vector<plat::Dataset::Row> righe;
    for (; !q.eof(); q.next()) {
        const QString uscito = testo(q, 3);
        // A row counts as shipped as soon as it has an outgoing serial, whatever serial was
        // planned for it.
        const bool evaso = !uscito.isEmpty();
        QString trans, info;
        if (pkList) {
            trans = testo(q, 4);
            info = testo(q, 5);
            // The location kept in the packing list wins over the one on the note's row, which
            // serves when the packing list has none.
            if (!testo(q, 6).isEmpty()) trans = testo(q, 6);
        }
        // Values go in by position: code, extension, planned serial, outgoing serial, shipped
        // flag, carton assignment, transit location. Changing this order means changing the
        // table's columns with it.
        righe.push_back({testo(q, 0), testo(q, 1), testo(q, 2), uscito, evaso ? 1 : 0, info, trans});
        ++TotaleArticoli;
        if (evaso) ++TotaleSparati;
    }
    q.close();
    TabBarcodeVer.appendRows(std::move(righe));
}

// ---------------------------------------------------------------- cartons

void TFrameDDTBarcodeVer::CaricaColliPkList(qint64 id)
{
    // The combo and the two lists run in parallel: the same index gives the text, the ID and the
    // number of a carton. Index 0 is "no assignment" and holds empty strings, so the three must be
    // filled together and real cartons start at 1.
    ComboColloPkList->clear();
    ComboIDColli = {QString()};
    ComboProgrColli = {QString()};
    ComboColloPkList->addItem(QStringLiteral("Nessuna assegnazione"));
    try {
        // The restart gives a fresh view of the data, needed when this runs right after nuovoCollo
        // has added a carton.
        restartVer();
        plat::Query q(&contesto()->IBDatabase1, &TransazioneVer);
        ImpostaIstruzione(q,
                          QStringLiteral("SELECT CODICE, PROGINCOLLIDOC, ID FROM PKLISTCOLLI WHERE IDDOC = :ID AND "
                                         "LINEADOC = (SELECT LINEA FROM DDT WHERE ID = :ID) AND COALESCE(ANNULLATO, 0) = 0 "
                                         "ORDER BY PROGINCOLLIDOC"),
                          {{QStringLiteral("ID"), id}});
        q.open();
        for (; !q.eof(); q.next()) {
            ComboColloPkList->addItem(QStringLiteral("Collo") + testo(q, 1) + QLatin1Char(' ') + testo(q, 0));
            ComboIDColli << testo(q, 2);
            ComboProgrColli << testo(q, 1);
        }
    } catch (const std::exception& e) {
        Errore(TestoErrore(QStringLiteral("Errore interno durante la lettura dei colli"), QString::fromUtf8(e.what())));
    }
    // Any reload drops the user's choice of carton. A caller that wants one selected has to set it
    // again afterwards and refresh the type label, as nuovoCollo does.
    ComboColloPkList->setCurrentIndex(0);
    decodificaTipoCartone();
    DieciPaiaConfermato = false;
}

// Empty means no carton: index 0 is the "no assignment" entry, and an empty combo reports -1. The
// upper bound protects the list if it is shorter than the combo.
QString TFrameDDTBarcodeVer::IdColloScelto() const
{
    const int i = ComboColloPkList->currentIndex();
    return i > 0 && i < ComboIDColli.size() ? ComboIDColli[i] : QString();
}

QString TFrameDDTBarcodeVer::ProgColloScelto() const
{
    const int i = ComboColloPkList->currentIndex();
    return i > 0 && i < ComboProgrColli.size() ? ComboProgrColli[i] : QString();
}

void TFrameDDTBarcodeVer::ComboColloPkListSelect()
{
    decodificaTipoCartone();
    // The consent to go beyond ten pairs belongs to the carton that was selected, so another
    // choice must ask again.
    DieciPaiaConfermato = false;
}

// Shows the model of the selected carton's type. The label is cleared first, so no selection, an
// unknown type or a failed read leaves it blank instead of showing the previous carton's model.
void TFrameDDTBarcodeVer::decodificaTipoCartone()
{
    LabelTipoCartone->clear();
    const QString id = IdColloScelto();
    if (id.isEmpty()) return;
    // A short transaction of its own keeps this read apart from the frame's and the window's
    // transactions. It writes nothing, so it ends with a rollback.
    plat::Transaction tr(&contesto()->IBDatabase1);
    try {
        tr.start();
        plat::Query q(&contesto()->IBDatabase1, &tr);
        ImpostaIstruzione(q,
                          QStringLiteral("SELECT T.MODELLO FROM PKLISTCOLLI C JOIN TIPICARTONI T ON T.CODICE = C.TIPOCARTONE "
                                         "WHERE C.ID = :ID"),
                          {{QStringLiteral("ID"), id.toLongLong()}});
        q.open();
        if (!q.isEmpty()) LabelTipoCartone->setText(testo(q, 0));
        q.close();
        tr.rollback();
    } catch (const std::exception&) {
        // The label is just information for the user, so a failed read is not reported; the
        // transaction still has to be closed.
        tr.forceEnd();
    }
}

// Turns the scanned barcode of a carton type into its code. tipo is emptied first, so a false
// result never leaves an old code behind. Database errors are not caught here and reach the
// caller.
bool TFrameDDTBarcodeVer::VerificaTipoCartone(const QString& letto, QString& tipo)
{
    tipo.clear();
    if (letto.isEmpty()) return false;
    TTabXForm* ctx = contesto();
    ctx->IBTransaction1.startIfNeeded();
    plat::Query q(&ctx->IBDatabase1, &ctx->IBTransaction1);
    ImpostaIstruzione(q, QStringLiteral("SELECT FIRST 1 CODICE FROM TIPICARTONI WHERE BARCODE = :B"), {{QStringLiteral("B"), letto}});
    q.open();
    if (q.isEmpty()) return false;
    tipo = testo(q, 0);
    return true;
}

// Adds a carton to the note, reloads the carton list and selects the new carton by the ID it got.
// With ModoVyk the carton is scanned in a dialog and no labels are opened; otherwise the label
// window follows the reload.
void TFrameDDTBarcodeVer::nuovoCollo()
{
    QString idCollo;
    if (!scrivibile()) return;
    // At a packing station the carton's own barcode and its type's are
    // scanned first.
    QString barcode, tipo;
    if (ModoVyk) {
        TDDTBarcodeVerInsColloForm dialogo(this, ModuloDocumenti);
        // Leaving the dialog without confirming ends here, before anything has been added to the
        // note.
        if (!dialogo.exec()) return;
        barcode = dialogo.BarcodeCartone();
        tipo = dialogo.CodiceTipoCartone;
    }
    const QString data = DataDocumento.isValid() ? DataDocumento.toString(QStringLiteral("dd/MM/yyyy")) : QString();
    // idCollo is filled by this call and is used below to find the new carton in the reloaded
    // list. Outside ModoVyk barcode and tipo are passed empty, and so is the date when the
    // document has no valid one.
    if (!ModuloDocumenti->AggiungiEtichettaPkList2(IdDocumento, LineaDocumento, data, NumeroDocumento, barcode, tipo, -1, 1,
                                                    idCollo))
        return;
    if (ModoVyk) {
        CaricaColliPkListVyk(IdDocumento.toLongLong(), LineaDocumento);
        // The test is i > 0, not i >= 0: position 0 is the empty placeholder, which an empty
        // idCollo would match.
        const int i = ComboIDColli.indexOf(idCollo);
        if (i > 0) ComboColloPkList->setCurrentIndex(i);
        decodificaTipoCartone();
        DieciPaiaConfermato = false;
        return;
    }
    CaricaColliPkList(IdDocumento.toLongLong());
    // The labels of every live carton of the note, numbered from 1.
    TRichiestaApertura r;
    r.SlotContesto = SlotContesto;
    // The request takes the address of a base-class pointer, so the module pointer is first
    // converted into a local variable. That variable lives until this method returns.
    TDataModuleBase* base = ModuloDocumenti;
    r.SlotModulo = &base;
    r.Padre = this;
    r.Modo = QStringLiteral("EtichettaDiretta");
    r.Codice = IdDocumento;
    r.Valori[QStringLiteral("Carico")] = ModoCarico;
    // Minus one for the placeholder: with three live cartons the list has four entries and 3 is
    // passed. This is why the cartons are reloaded before the request is filled.
    r.Valori[QStringLiteral("Colli")] = int(ComboIDColli.size() - 1);
    try {
        // The carton is already stored at this point, so a label window that is unavailable or
        // fails is reported and the method goes on to select the carton.
        if (!ApriFinestra(Finestre::StampaDDT, r)) Informazione(TestoFinestraNonDisponibile());
    } catch (const std::exception& e) {
        Errore(QString::fromUtf8(e.what()));
    }
    const int i = ComboIDColli.indexOf(idCollo);
    if (i > 0) ComboColloPkList->setCurrentIndex(i);
    decodificaTipoCartone();
    DieciPaiaConfermato = false;
}

// Writes the carton assignments held in the check table to the archive. Scans and the F4 and F5
// keys change them in memory alone, so they reach PKLISTARTICOLI through this call. True also
// means there was nothing to do because another layout is active; false tells the caller not to go
// on, for example with printing.
bool TFrameDDTBarcodeVer::SalvaDatiPackingListColli()
{
    if (Layout != TLayout::Seriale) return true;
    if (!scrivibile()) return false;
    if (TabBarcodeVer.isEmpty()) return false;
    // isHidden() is true when the box itself was hidden, while isVisible() would also be false
    // when a parent is not on screen. The location is thus saved whenever the option is offered
    // and ticked.
    const bool trans = CheckAbilitaUbicazTrans->isChecked() && !CheckAbilitaUbicazTrans->isHidden();
    // The former packing list goes and the new one comes in one
    // transaction: a failed insert keeps the former.
    QString sql;
    // Statement and parameters live outside the try block so that the handler can record the ones
    // in use when the error came.
    ParametriSql par;
    try {
        restartVer();
        // The contents of the note's live cartons.
        CancellaContenutiCartoni(contesto()->IBDatabase1, TransazioneVer, IdDocumento.toLongLong(), LineaDocumento, true,
                                 sql, par);
        plat::Query q(&contesto()->IBDatabase1, &TransazioneVer);
        sql = QStringLiteral("INSERT INTO PKLISTARTICOLI (ID, IDCOLLO, ARTICOLO, ESTENSIONE, QUANTITA, SERIALE, SERIALEUSCITO, "
                             "MAGUBIC_TRANS, UBICAZIONE_TRANS) VALUES (GEN_ID(IDPKLISTARTICOLICOUNTER, 1), :IDCOLLO, :ARTICOLO, "
                             ":ESTENSIONE, :QUANTITA, :SERIALE, :SERIALEUSCITO, :MAG, :UBIC)");
        for (int r = 0; r < TabBarcodeVer.recordCount(); ++r) {
            QString collo, pezzi;
            // Rows with no assignment get no packing list entry. As the former contents were
            // deleted above, clearing a row's text removes it from its carton at the next save.
            if (!leggiAssegnazione(valore(r, "InfoPackingList").toString(), collo, pezzi)) continue;
            const int k = ComboProgrColli.indexOf(collo);
            bool ok = false;
            const qint64 n = pezzi.trimmed().toLongLong(&ok);
            const QString ubic = valore(r, "Ubicazione_Trans").toString();
            // For the text "4=2;" the entry gets the ID of carton 4 and quantity 2; pieces that
            // are not a number count as 1. Position 0 is the placeholder and -1 means not found,
            // and in both cases IDCOLLO is null.
            par = {{QStringLiteral("IDCOLLO"), k > 0 ? QVariant(ComboIDColli[k].toLongLong()) : QVariant()},
                   {QStringLiteral("ARTICOLO"), valore(r, "Codice")},
                   {QStringLiteral("ESTENSIONE"), nullaSeVuota(valore(r, "Estensione").toString())},
                   {QStringLiteral("QUANTITA"), ok ? QVariant(n) : QVariant(1)},
                   {QStringLiteral("SERIALE"), nullaSeVuota(valore(r, "Barcode").toString())},
                   {QStringLiteral("SERIALEUSCITO"), nullaSeVuota(valore(r, "BarcodeUscito").toString())},
                   {QStringLiteral("MAG"), trans && !MagazzinoDocumento.isEmpty() ? QVariant(MagazzinoDocumento.toLongLong())
                                                                                  : QVariant()},
                   {QStringLiteral("UBIC"), trans && !ubic.isEmpty() ? QVariant(ubic) : QVariant()}};
            ImpostaIstruzione(q, sql, par);
            q.execSQL();
        }
        TransazioneVer.commit();
        // The commit ends the transaction, and the frame expects to find it running, so it is
        // started again at once.
        TransazioneVer.start();
    } catch (const std::exception& e) {
        SalvaErroreSql(sql, par);
        // This undoes the delete together with any inserts already made. The new start may fail in
        // turn, and that second error is swallowed so that the user is told about the first one.
        TransazioneVer.forceEnd();
        try {
            TransazioneVer.start();
        } catch (const std::exception&) {
        }
        Errore(TestoErrore(QStringLiteral("Errore interno durante il salvataggio dei dati di packing list"),
                           QString::fromUtf8(e.what())));
        TabBarcodeVer.first();
        return false;
    }
    TabBarcodeVer.first();
    return true;
}

// Checks that at least one row has text in the given column; the first hit ends the search. The
// two refusals have different notices: an empty table, or the caller's own message when no row has
// a value.
bool TFrameDDTBarcodeVer::conPackingList(const char* campo, const QString& nessuna)
{
    if (TabBarcodeVer.isEmpty()) {
        Avviso(QStringLiteral("Nessun record presente"));
        return false;
    }
    for (int r = 0; r < TabBarcodeVer.recordCount(); ++r)
        if (!valore(r, campo).toString().trimmed().isEmpty()) return true;
    Avviso(nessuna);
    return false;
}

void TFrameDDTBarcodeVer::ButtonStPkListClick()
{
    if (!conPackingList("InfoPackingList", QStringLiteral("Nessuna informazione packing list da stampare"))) return;
    // The print reads the archive, not the table on screen, so the assignments must be saved
    // first. If saving fails nothing is printed, since the sheet would show the former packing
    // list.
    if (!SalvaDatiPackingListColli()) return;
    StampaPackingList(TModoPackingList::Anteprima, IdDocumento.toLongLong());
}

void TFrameDDTBarcodeVer::StampaPackingList(TModoPackingList modo, qint64 id)
{
    // The archive's packing list by carton and serial, not the check table.
    TStampaPackingList stampa(contesto());
    TDocumentoPkList doc;
    doc.IdDoc = QString::number(id);
    doc.TabellaTestata = TabellaTestata.isEmpty() ? QStringLiteral("DDT") : TabellaTestata;
    stampa.StampaSeriali(doc, int(modo));
}

// ---------------------------------------------------------------- transit locations

bool TFrameDDTBarcodeVer::CheckUbicazione(const QString& letto)
{
    if (letto.isEmpty() || MagazzinoDocumento.isEmpty()) return false;
    plat::Transaction tr(&contesto()->IBDatabase1);
    bool trovata = false;
    try {
        tr.start();
        plat::Query q(&contesto()->IBDatabase1, &tr);
        ImpostaIstruzione(q, QStringLiteral("SELECT FIRST 1 1 FROM UBICAZIONI WHERE MAGAZZINO = :M AND CODICEUBICAZIONE = :U"),
                          {{QStringLiteral("M"), MagazzinoDocumento.toLongLong()}, {QStringLiteral("U"), letto}});
        q.open();
        trovata = !q.isEmpty();
        q.close();
        tr.rollback();
    } catch (const std::exception&) {
        tr.forceEnd();
    }
    if (trovata) {
        UbicazioneTransCorrente = letto;
        EditUbicazTransCorr->setText(letto);
    }
    return trovata;
}

// ---------------------------------------------------------------- serial scan

void TFrameDDTBarcodeVer::LetturaBarcodeKELV2019(const QString& s)
{
    for (int r = 0; r < TabBarcodeVer.recordCount(); ++r)
        if (valore(r, "BarcodeUscito").toString() == s) {
            erroreSeriale(QStringLiteral("Attenzione: il seriale prelevato è già stato evaso per questo documento"));
            return;
        }
    if (!scrivibile()) return;
    QString codice, estensione;
    // The current warehouse stands in wherever a line has no linked one. The same fallback is used
    // for the note, for the other notes and for the serial's origin, so that the three can be
    // compared.
    const QString corrente = ModuloDocumenti->ModuloMagazzino->MagazzinoCorrente.trimmed();
    try {
        restartVer();
        plat::Query q(&contesto()->IBDatabase1, &TransazioneVer);
        // The warehouse of the note's line.
        ImpostaIstruzione(q, QStringLiteral("SELECT COALESCE(L.MAGAZZINOCOLLEGATO, :CORR) FROM DDT D LEFT JOIN LINEE L ON "
                                            "L.NOME = D.LINEA WHERE D.ID = :ID"),
                          {{QStringLiteral("CORR"), corrente.toLongLong()}, {QStringLiteral("ID"), IdDocumento.toLongLong()}});
        q.open();
        const QString w = q.isEmpty() ? corrente : testo(q, 0);
        q.close();
        // Looks for the same outgoing serial on notes of this note's warehouse. A serial already
        // shipped from a different warehouse does not stop the scan, so goods moved between
        // warehouses can leave again.
        ImpostaIstruzione(q,
                          QStringLiteral("SELECT FIRST 1 1 FROM RIGHEDDT R JOIN DDT D ON D.ID = R.CODICEDOCUMENTO LEFT JOIN LINEE L "
                                         "ON L.NOME = D.LINEA WHERE R.SERIALEUSCITO = :S AND COALESCE(L.MAGAZZINOCOLLEGATO, "
                                         ":CORR) = :W"),
                          {{QStringLiteral("S"), s}, {QStringLiteral("CORR"), corrente.toLongLong()}, {QStringLiteral("W"), w.toLongLong()}});
        q.open();
        const bool altrove = !q.isEmpty();
        q.close();
        if (altrove) {
            erroreSeriale(QStringLiteral("Il seriale prelevato è già stato evaso in un altro documento dello stesso magazzino"));
            return;
        }
        // NoBlockUscito must be "1". If NoBlockUscitoSoloManutAvanzata is also "1",
        // ConsentiManAvanzDDTFatt is required as well; otherwise the first setting is enough.
        const bool noBlock = tabX("NoBlockUscito") == QLatin1String("1") &&
                             (tabX("NoBlockUscitoSoloManutAvanzata") != QLatin1String("1") ||
                              tabX("ConsentiManAvanzDDTFatt", true) == QLatin1String("1"));
        if (noBlock) {
            // In this mode article and extension are read from the barcode itself. The serial
            // register is not consulted, so a serial missing from it, or entered in another
            // warehouse, is accepted here.
            ModuloDocumenti->DecodificaCodiceArticoloKELV(s, codice);
            ModuloDocumenti->DecodificaEstensioneCodiceArticoloKELV(s, estensione);
            if (codice.isEmpty() || estensione.isEmpty()) {
                erroreSeriale(QStringLiteral("Il barcode \"") + s + QStringLiteral("\" non è stato riconosciuto"));
                return;
            }
        } else {
            const bool altri = CheckBoxAbilitaMovimentazioneSerialiAltriMag->isChecked();
            // Normally the barcode must match the register exactly. With the box ticked the last 7
            // characters are dropped and the rest is searched anywhere in the code, ignoring case:
            // a 20-character scan is looked up by its first 13.
            ImpostaIstruzione(q,
                              QStringLiteral("SELECT FIRST 1 S.CODICEARTICOLO, COALESCE(S.ESTENSIONECODICE, ''), "
                                             "COALESCE(L.MAGAZZINOCOLLEGATO, :CORR) FROM ANASERMAG S LEFT JOIN LINEE L ON "
                                             "L.NOME = S.RIFLINEADOCINGRESSO WHERE ") +
                                  (altri ? QStringLiteral("UPPER(S.CODICEBARCODE) CONTAINING UPPER(:S)")
                                         : QStringLiteral("S.CODICEBARCODE = :S")),
                              {{QStringLiteral("CORR"), corrente.toLongLong()},
                               {QStringLiteral("S"), altri ? s.left(std::max<int>(0, int(s.size()) - 7)) : s}});
            q.open();
            if (q.isEmpty()) {
                erroreSeriale(QStringLiteral("Il barcode \"") + s + QStringLiteral("\" non è codificato"));
                return;
            }
            codice = testo(q, 0);
            estensione = testo(q, 1);
            const QString m = testo(q, 2);
            q.close();
            // Both sides are warehouse numbers as trimmed text. The check also applies when the
            // box for other warehouses is ticked; that box changes how the serial is searched, not
            // this comparison.
            if (m != w) {
                erroreSeriale(QStringLiteral("Il seriale prelevato risulta essere entrato nel magazzino ") + m +
                              QStringLiteral(", mentre il documento corrente è riferito al magazzino ") + w);
                return;
            }
        }
    } catch (const std::exception& e) {
        erroreSeriale(TestoErrore(QStringLiteral("Errore interno durante la lettura del seriale"), QString::fromUtf8(e.what())));
        return;
    }

    // Ten pairs a carton.
    const QString prog = ProgColloScelto();
    // Applies with the setting on, a carton selected and no consent given yet for it. The pieces
    // already assigned to the carton are added up from the table, including assignments not saved
    // yet.
    if (tabX("VerBarcodeDDT10Paia") == QLatin1String("1") && !prog.isEmpty() && !DieciPaiaConfermato) {
        qint64 paia = 0;
        for (int r = 0; r < TabBarcodeVer.recordCount(); ++r) {
            QString collo, pezzi;
            if (!leggiAssegnazione(valore(r, "InfoPackingList").toString(), collo, pezzi) || collo != prog) continue;
            bool ok = false;
            const qint64 n = pezzi.trimmed().toLongLong(&ok);
            // An assignment whose pieces are not a number counts as one pair, the same rule used
            // when saving.
            paia += ok ? n : 1;
        }
        // The count excludes the serial being scanned: with nine pairs in the carton the tenth
        // goes in silently, and the question comes at the eleventh.
        if (paia >= 10) {
            if (!domandaSeriale(QStringLiteral("Sono già state assegnate 10 paia allo stesso cartone. Continuare con "
                                               "l'assegnazione?")))
                return;
            // Remembered so that the following scans into this carton do not ask again; choosing a
            // carton or reloading the list resets it.
            DieciPaiaConfermato = true;
        }
    }

    // Takes the first unshipped row with the same article and extension. The scanned serial need
    // not be the planned one: any piece of the article can fill the row, and the planned serial
    // stays beside the outgoing one.
    int riga = -1;
    for (int r = 0; r < TabBarcodeVer.recordCount() && riga < 0; ++r)
        if (valore(r, "Codice").toString() == codice && valore(r, "Estensione").toString() == estensione &&
            valore(r, "Evaso").toLongLong() == 0)
            riga = r;
    if (riga < 0) {
        erroreSeriale(QStringLiteral("Articolo non trovato nel testo di questo documento oppure è già stato completamente evaso"));
        return;
    }
    // The planned serial is what identifies the row in the database, so it is read before anything
    // changes.
    const QString pianificato = valore(riga, "Barcode").toString();
    const bool trans = CheckAbilitaUbicazTrans->isChecked() && !CheckAbilitaUbicazTrans->isHidden() &&
                       !UbicazioneTransCorrente.isEmpty();
    TTabXForm* ctx = contesto();
    try {
        ctx->IBTransaction1.startIfNeeded();
        plat::Query q(&ctx->IBDatabase1, &ctx->IBTransaction1);
        // The location is part of the statement just when transit is active and one has been
        // scanned; otherwise the row's stored location is left alone. The parameter list has to
        // follow the same choice, as :U exists in one form of the text only.
        ImpostaIstruzione(q,
                          QStringLiteral("UPDATE RIGHEDDT SET SERIALEUSCITO = :S") +
                              (trans ? QStringLiteral(", UBICAZIONE = :U") : QString()) +
                              QStringLiteral(" WHERE CODICEDOCUMENTO = :ID AND SERIALE = :P"),
                          trans ? ParametriSql{{QStringLiteral("S"), s},
                                               {QStringLiteral("U"), UbicazioneTransCorrente},
                                               {QStringLiteral("ID"), IdDocumento.toLongLong()},
                                               {QStringLiteral("P"), pianificato}}
                                : ParametriSql{{QStringLiteral("S"), s},
                                               {QStringLiteral("ID"), IdDocumento.toLongLong()},
                                               {QStringLiteral("P"), pianificato}});
        q.execSQL();
        // Each scan is committed by itself, so closing the window or a later failure does not lose
        // serials already shipped. The retaining form keeps the window's transaction open for its
        // other users.
        ctx->IBTransaction1.commitRetaining();
    } catch (const std::exception& e) {
        // The row stays unshipped: what the screen shows is what is stored.
        try {
            ctx->IBTransaction1.rollbackRetaining();
        } catch (const std::exception&) {
        }
        erroreSeriale(TestoErrore(QStringLiteral("Fallito salvataggio modifiche:"), QString::fromUtf8(e.what())));
        return;
    }
    TabBarcodeVer.moveTo(riga);
    TabBarcodeVer.edit();
    TabBarcodeVer.fieldByName(QStringLiteral("BarcodeUscito")).setValue(s);
    TabBarcodeVer.fieldByName(QStringLiteral("Evaso")).setValue(1);
    // The scan assigns one piece to the selected carton and replaces what the row had. With no
    // carton selected the row keeps its assignment.
    if (!prog.isEmpty()) TabBarcodeVer.fieldByName(QStringLiteral("InfoPackingList")).setValue(prog + QStringLiteral("=1;"));
    TabBarcodeVer.fieldByName(QStringLiteral("Ubicazione_Trans")).setValue(UbicazioneTransCorrente);
    TabBarcodeVer.post();
    ++TotaleSparati;
    aggiornaEtichette();
}

// F4 edits the row's assignment as free text, cut to 32 characters; F5 gives the row one piece in
// the selected carton and does nothing when none is selected. Neither key writes to the database.
void TFrameDDTBarcodeVer::GridBarcodeVerKeyUp(int tasto)
{
    if (Layout != TLayout::Seriale || TabBarcodeVer.isEmpty()) return;
    const int r = RigaCorrente();
    if (tasto == Qt::Key_F4) {
        QString info = valore(r, "InfoPackingList").toString();
        if (!InputQuery(QStringLiteral("Info packing list"), QStringLiteral("Modifica informazioni"), info, this)) return;
        impostaValore(r, "InfoPackingList", info.left(32));
    } else if (tasto == Qt::Key_F5 && !ProgColloScelto().isEmpty()) {
        impostaValore(r, "InfoPackingList", ProgColloScelto() + QStringLiteral("=1;"));
    }
}

bool TFrameDDTBarcodeVer::eventFilter(QObject* o, QEvent* e)
{
    if (o == GridBarcodeVer && e->type() == QEvent::KeyRelease) {
        const int k = static_cast<QKeyEvent*>(e)->key();
        if (k == Qt::Key_F4 || k == Qt::Key_F5) {
            // Qt does not support exceptions leaving an event handler, so an error from the edit
            // is shown here instead of travelling up through the event loop.
            try {
                GridBarcodeVerKeyUp(k);
            } catch (const std::exception& x) {
                Errore(QString::fromUtf8(x.what()));
            }
            // Both keys are consumed on the grid even when the handler had nothing to do; all
            // other events go on to the base frame.
            return true;
        }
    }
    return TFrameVerificaDDT::eventFilter(o, e);
}

// ---------------------------------------------------------------- check log and repair

bool TFrameDDTBarcodeVer::registroSeriali()
{
    if (SolaLettura) return true;
    TTabXForm* ctx = contesto();
    struct Anomalo {
        QString Seriale;
        QVariant Web, Impegno, Riga;
    };
    std::vector<Anomalo> a;
    QString sql;
    ParametriSql par;
    // A failed write: its statement kept, the frame's transaction rolled
    // back, the user told.
    auto annulla = [&](const QString& messaggio, const std::exception& e) {
        SalvaErroreSql(sql, par);
        try {
            TransazioneVer.rollbackRetaining();
        } catch (const std::exception&) {
        }
        Errore(TestoErrore(messaggio, QString::fromUtf8(e.what())));
    };
    try {
        restartVer();
        plat::Query q(&ctx->IBDatabase1, &TransazioneVer);
        // With the LEFT JOIN a serial that has no register row at all also comes out, as its
        // references are null too. The row number is read for the repair but does not make a
        // serial anomalous by itself.
        ImpostaIstruzione(q,
                          QStringLiteral("SELECT R.SERIALE, S.RIFIDORDWEB, S.RIFIDORDIMPEGNO, S.RIFNRIGAORDIMPEGNO FROM RIGHEDDT R "
                                         "LEFT JOIN ANASERMAG S ON S.CODICEBARCODE = R.SERIALE WHERE R.CODICEDOCUMENTO = :ID AND "
                                         "COALESCE(R.CODICEARTICOLO, '') <> '' AND (S.RIFIDORDWEB IS NULL OR S.RIFIDORDIMPEGNO IS "
                                         "NULL) ORDER BY R.SERIALE"),
                          {{QStringLiteral("ID"), IdDocumento.toLongLong()}});
        q.open();
        for (; !q.eof(); q.next()) a.push_back({testo(q, 0), q.field(1)->value(), q.field(2)->value(), q.field(3)->value()});
        q.close();
    } catch (const std::exception& e) {
        Errore(TestoErrore(QStringLiteral("Errore interno durante l'inserimento dell'esito verifica nello storico"),
                           QString::fromUtf8(e.what())));
        return false;
    }
    // The log: one "OK", or one "ANOMALIE" per serial without references.
    // The log and the repair write in the frame's own transaction, on the
    // fresh view just read: a register row changed by another user since
    // the window opened is no conflict.
    try {
        plat::Query q(&ctx->IBDatabase1, &TransazioneVer);
        sql = QStringLiteral("INSERT INTO STOVERBARCODE (ID, IDORDINE, DATAEORA, ESITO, NOTE) VALUES "
                             "(GEN_ID(IDSTOVERBARCODECOUNTER, 1), :ID, :ORA, :ESITO, :NOTE)");
        auto inserisci = [&](const QString& esito, const QVariant& nota) {
            par = {{QStringLiteral("ID"), IdDocumento.toLongLong()},
                   {QStringLiteral("ORA"), QDateTime::currentDateTime()},
                   {QStringLiteral("ESITO"), esito},
                   {QStringLiteral("NOTE"), nota}};
            ImpostaIstruzione(q, sql, par);
            q.execSQL();
        };
        // A note with two incomplete serials gets two "ANOMALIE" entries naming them; one with
        // none gets a single "OK" without a note.
        if (a.empty()) inserisci(QStringLiteral("OK"), QVariant());
        for (const Anomalo& x : a) inserisci(QStringLiteral("ANOMALIE"), x.Seriale + QStringLiteral(" ANASERMAG non valorizzato"));
        // Committed before the repair starts, so the log remains even if the repair is refused or
        // rolled back. The retaining form leaves the transaction open for the queries that follow.
        TransazioneVer.commitRetaining();
    } catch (const std::exception& e) {
        annulla(QStringLiteral("Errore interno durante l'inserimento dell'esito verifica nello storico"), e);
        return false;
    }
    if (a.empty()) return true;

    // The repair: the one order reference the other serials carry.
    std::vector<std::pair<qint64, qint64>> coppie;
    try {
        plat::Query q(&ctx->IBDatabase1, &TransazioneVer);
        // DISTINCT works on the pair of references, and serials with just one of the two are left
        // out. Pairs (10,5) and (10,5) give one result and can be used; (10,5) and (11,5) give
        // two.
        ImpostaIstruzione(q,
                          QStringLiteral("SELECT DISTINCT S.RIFIDORDWEB, S.RIFIDORDIMPEGNO FROM RIGHEDDT R JOIN ANASERMAG S ON "
                                         "S.CODICEBARCODE = R.SERIALE WHERE R.CODICEDOCUMENTO = :ID AND S.RIFIDORDWEB IS NOT NULL "
                                         "AND S.RIFIDORDIMPEGNO IS NOT NULL"),
                          {{QStringLiteral("ID"), IdDocumento.toLongLong()}});
        q.open();
        for (; !q.eof(); q.next()) coppie.emplace_back(q.field(0)->asInt64(), q.field(1)->asInt64());
        q.close();
    } catch (const std::exception& e) {
        Errore(TestoErrore(QStringLiteral("Errore interno durante la sistemazione automatica dei seriali"),
                           QString::fromUtf8(e.what())));
        return false;
    }
    const QString capo = QStringLiteral("Attenzione: anomalia nella valorizzazione ANASERMAG.\rSi prega di avvisare Lumetra.\r");
    // With no pair there is nothing to copy, and with several there is no telling which order a
    // serial belongs to. In both cases the register is left unchanged and the user is told which
    // one it was.
    if (coppie.size() != 1) {
        Avviso(capo + (coppie.empty() ? QStringLiteral("Non è possibile effettuare la sistemazione automatica in quanto non sono "
                                                       "stati rilevati riferimenti ordini nel testo di questo documento")
                                      : QStringLiteral("Non è possibile effettuare la sistemazione automatica in quanto sono stati "
                                                       "rilevati più riferimenti ordini nel testo di questo documento")));
        return false;
    }
    Avviso(capo + QStringLiteral("Verrà effettuata la sistemazione automatica assegnando dove mancante il riferimento ordine "
                                 "rilevato negli gli altri seriali presenti nel testo di questo documento"));
    try {
        plat::Query q(&ctx->IBDatabase1, &TransazioneVer);
        plat::Query riga(&ctx->IBDatabase1, &TransazioneVer);
        for (const Anomalo& x : a) {
            // A row number already in the register is kept. Otherwise it is looked up among the
            // order rows by serial, and it stays null if none is found, which does not prevent the
            // two order references from being filled.
            QVariant r = x.Riga;
            if (r.isNull()) {
                ImpostaIstruzione(riga, QStringLiteral("SELECT FIRST 1 NRIGA FROM RIGHEORDC WHERE SERIALE = :S"),
                                  {{QStringLiteral("S"), x.Seriale}});
                riga.open();
                if (!riga.isEmpty()) r = riga.field(0)->value();
                riga.close();
            }
            // COALESCE fills the gaps without overwriting: with the pair (10,5), a serial that
            // already has web reference 10 and no other gets 5 and keeps its 10.
            sql = QStringLiteral("UPDATE ANASERMAG SET RIFIDORDWEB = COALESCE(RIFIDORDWEB, :W), RIFIDORDIMPEGNO = "
                                 "COALESCE(RIFIDORDIMPEGNO, :I), RIFNRIGAORDIMPEGNO = COALESCE(RIFNRIGAORDIMPEGNO, :R) WHERE "
                                 "CODICEBARCODE = :S");
            par = {{QStringLiteral("W"), coppie[0].first},
                   {QStringLiteral("I"), coppie[0].second},
                   {QStringLiteral("R"), r},
                   {QStringLiteral("S"), x.Seriale}};
            ImpostaIstruzione(q, sql, par);
            q.execSQL();
        }
        // One commit for all the serials: if the third update fails, annulla undoes the first two
        // as well, while the log entries committed earlier stay.
        TransazioneVer.commitRetaining();
    } catch (const std::exception& e) {
        annulla(QStringLiteral("Errore interno durante la sistemazione automatica dei seriali"), e);
        return false;
    }
    Informazione(QStringLiteral("Sistemazione automatica effettuata"));
    return true;
}

} // namespace warf
