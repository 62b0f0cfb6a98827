// Lot links, cost deviations and code 3 regularisation of an incoming note.
#include "documents/transport_notes/editor/LottiDDT.h"
#include "documents/core/righe/Scostamenti.h"

#include <QAction>
#include <QDir>
#include <QFileDialog>
#include <QMenu>
#include <QPushButton>
#include <exception>
#include <memory>

#include "documents/core/lert/DMLert.h"
#include "documents/transport_notes/editor/DDTForm.h"
#include "documents/transport_notes/rows/FrameDDTTestoButton.h"
#include "framework/context/TabXForm.h"
#include "framework/db/ErroreSql.h"
#include "framework/db/TransazioneBreve.h"
#include "framework/search/InterfacciaAzinel.h"
#include "framework/search/RicercaAzinel.h"
#include "framework/search/RicercaDialoghi.h"
#include "framework/search/RichiestaRicerca.h"
#include "framework/ui/dialogs/Avvisi.h"
#include "framework/ui/register/ApriFinestre.h"
#include "framework/ui/register/Registro.h"
#include "platform/db/Statement.h"
#include "platform/siblings/SiblingLibrary.h"
#include "platform/ui/HandlerGuard.h"
#include "warehouse/data/DMWarf.h"

namespace warf {

namespace {

// The window and grid situations of the search of the component's note.
constexpr int kSitFormNoteLotti = 249;
constexpr int kSitGrigliaNoteLotti = 250;

// The bytes of what() are read as UTF-8, so accented text in a message shows correctly only if the
// exception carries it in that encoding.
QString testoDi(const std::exception& e) { return QString::fromUtf8(e.what()); }

QString virgolette(const QString& s) { return QLatin1Char('"') + s + QLatin1Char('"'); }

// The string is taken by value, so the caller's copy stays as it was. Leading spaces are kept, and
// a string of spaces alone ends up empty, which also stops the loop.
QString senzaSpaziFinali(QString s)
{
    while (!s.isEmpty() && s.back().isSpace()) s.chop(1);
    return s;
}

// The one article row of an incoming note: its article, extension and lot.
struct RigaLotto {
    // An empty Estensione or Lotto means the row has none: testoColonna gives the same empty text
    // for a null and for a blank column.
    QString Codice, Estensione, Lotto;
    // Trimming the end removes the separator when there is no extension: "AB10" with "02" gives
    // "AB10 02", while "AB10" alone gives "AB10" and not "AB10 ".
    QString Descrizione() const { return senzaSpaziFinali(Codice + QLatin1Char(' ') + Estensione); }
};

// Columns are read by position, so the index must follow the order of the SELECT list. Trimming
// lets the isEmpty() tests further on treat null, empty and blank columns alike.
QString testoColonna(const plat::Statement& s, int i) { return s.field(i).isNull() ? QString() : s.field(i).asString().trimmed(); }

// The number of article rows of the note (0, 1, or 2 meaning "more than
// one"); with exactly one, `riga` holds it.
int RigheArticolo(plat::Database& db, plat::Transaction& tr, qint64 id, RigaLotto& riga)
{
    plat::Statement s(&db, &tr);
    // FIRST 2 is enough to tell one row from several without reading the whole note. Rows with a
    // null or blank CODICEARTICOLO fail the length test and are not counted, so a note with one
    // article and three text-only rows still counts as 1.
    ImpostaIstruzione(s,
                      QStringLiteral("SELECT FIRST 2 CODICEARTICOLO, ESTENSIONECODICE, SERIALE FROM RIGHEDDTCAR "
                                     "WHERE CODICEDOCUMENTO = :ID AND CHAR_LENGTH(TRIM(CODICEARTICOLO)) > 0 ORDER BY NRIGA"),
                      {{QStringLiteral("ID"), id}});
    s.execQuery();
    int n = 0;
    for (; !s.eof(); s.next()) {
        // Just the first row is copied. With two rows `riga` therefore holds the lower NRIGA, and
        // with none it keeps what the caller passed, so it must not be used unless the count is
        // exactly 1.
        if (++n == 1) riga = {testoColonna(s, 0), testoColonna(s, 1), testoColonna(s, 2)};
    }
    return n;
}

// The one article row of the note; false after the warning naming `cosa`
// (the article or the component) when the note has none or more than one.
bool UnicaRigaArticolo(plat::Database& db, plat::Transaction& tr, qint64 id, const QString& cosa, RigaLotto& riga)
{
    // Callers may use `riga` after a true result alone; on false the user has already been told
    // and the caller just returns.
    const int n = RigheArticolo(db, tr, id, riga);
    if (n == 1) return true;
    // The sentence is built around `cosa`, which must be a singular masculine noun without its
    // article: "articolo" with no rows gives "Nessun articolo rilevato nel DDT di carico".
    Avviso((n == 0 ? QStringLiteral("Nessun ") : QString::fromUtf8("Più di un ")) + cosa +
           QStringLiteral(" rilevato nel DDT di carico"));
    return false;
}

// Whether the component is in the article's bill of materials: the bill of
// its extension or the one of every extension ('0').
bool InDistinta(plat::Database& db, plat::Transaction& tr, const RigaLotto& articolo, const RigaLotto& componente)
{
    plat::Statement s(&db, &tr);
    // An article without extension is looked up as '0', which makes both sides of the OR the same
    // test. With extension "02" a bill stored under either '02' or '0' is accepted. The component
    // gets no such fallback: its extension must match exactly, a null or blank column counting as
    // empty.
    ImpostaIstruzione(s,
                      QStringLiteral("SELECT FIRST 1 1 FROM DISTINT WHERE CODICEARTICOLO = :ARTICOLO "
                                     "AND (ESTENSIONECODICE = :ESTENSIONE OR ESTENSIONECODICE = '0') "
                                     "AND CODICECOMPONENTE = :COMPONENTE "
                                     "AND COALESCE(TRIM(ESTENSIONECODICECOMP), '') = :ESTENSIONECOMP"),
                      {{QStringLiteral("ARTICOLO"), articolo.Codice},
                       {QStringLiteral("ESTENSIONE"),
                        articolo.Estensione.isEmpty() ? QStringLiteral("0") : articolo.Estensione},
                       {QStringLiteral("COMPONENTE"), componente.Codice},
                       {QStringLiteral("ESTENSIONECOMP"), componente.Estensione}});
    s.execQuery();
    // One row is enough, so the result is simply whether the cursor has a first record.
    return !s.eof();
}

// An invalid QVariant stands for "no value", so a missing extension or lot is handed to the INSERT
// as such and not as empty text.
QVariant oNull(const QString& s) { return s.isEmpty() ? QVariant() : QVariant(s); }

// The missing search library or function, in this command's words; empty
// when both are there.
QString MancanzaLibreriaRicerca()
{
    // This runs after a search has already returned false and only picks the wording. The library
    // is tried first and the function second, since the function can be looked up only in a loaded
    // library.
    const QString file = QString::fromLatin1(NomeLibreriaAzinel);
    const QString funzione = QString::fromLatin1(NomeFunzioneRicerca);
    plat::SiblingLibrary lib;
    if (!lib.load(file)) return QStringLiteral("DLL ") + virgolette(file) + QStringLiteral(" non trovata");
    // The lookup result is reduced to a bool before unload(), because a function pointer must not
    // be used once its library is gone.
    const bool presente = lib.function<ShowZynRicercheFormYFn>(NomeFunzioneRicerca) != nullptr;
    lib.unload();
    if (presente) return QString();
    return QStringLiteral("Funzione ") + virgolette(funzione) + QStringLiteral(" non trovata nella DLL ") + virgolette(file);
}

// The incoming notes with article rows, in the universal search; true with
// the answer (empty: nothing chosen), false after the message when the
// library cannot be used or the call failed.
bool CercaNotaComponente(int progetto, int utente, QString& risposta)
{
    TZynRicerca r;
    PreparaRicerca(r, QStringLiteral("DDTCAR"), progetto, kSitFormNoteLotti, kSitGrigliaNoteLotti,
                   {{QStringLiteral("ID"), QStringLiteral("ID")},
                    {QStringLiteral("LINEA"), QStringLiteral("Linea")},
                    {QStringLiteral("DATADOCUMENTO"), QStringLiteral("Data")},
                    {QStringLiteral("NDOCUMENTO"), QStringLiteral("Numero")},
                    {QStringLiteral("CODICEFORNITORE"), QStringLiteral("Fornitore")}},
                   QStringLiteral("ID"), QString(), QString());
    // The filter limits the search to notes having at least one row with an article code. It does
    // not exclude notes with several such rows; those are turned away later by UnicaRigaArticolo.
    // Ownership passes to the request with the move, so `filtro` is null afterwards.
    auto filtro = std::make_unique<TZynFiltroIn>();
    filtro->CampoFiltro = QStringLiteral("ID");
    filtro->Query = QStringLiteral("SELECT CODICEDOCUMENTO FROM RIGHEDDTCAR WHERE CHAR_LENGTH(TRIM(CODICEARTICOLO)) > 0");
    r.Filtro = std::move(filtro);
    risposta.clear();
    try {
        // True means the call worked, not that something was picked: a closed search can return
        // true with an empty answer, which Lotti1Click tests separately.
        if (RicercaAzinelSostituibile()(GeneraTestoXML(r), utente, risposta)) return true;
        // A failed call may have left text in the answer, so it is emptied here and again before
        // the final return; after false the caller finds nothing it could take for a choice.
        risposta.clear();
        const QString mancanza = MancanzaLibreriaRicerca();
        Avviso(mancanza.isEmpty() ? QStringLiteral("Ricerca non disponibile") : mancanza);
    } catch (const std::exception& e) {
        Errore(QStringLiteral("Errore nell'accesso alla DLL ") + virgolette(QString::fromLatin1(NomeLibreriaAzinel)) +
               QStringLiteral(":\r") + testoDi(e));
    } catch (...) {
        Errore(QStringLiteral("Errore nell'accesso alla DLL ") + virgolette(QString::fromLatin1(NomeLibreriaAzinel)) +
               QStringLiteral(":\rerrore sconosciuto"));
    }
    risposta.clear();
    return false;
}

} // namespace

// Fixes the row source to RigheScostamentiDDTCar, the same one Excelscostamenti1Click passes to
// the export, so both work on the same definition of rows. It reads inside the caller's
// transaction.
TFoglioRighe FoglioScostamenti(plat::Database& db, plat::Transaction& tr, qint64 id, const QString& magazzino,
                               const QString& apertura)
{
    return FoglioScostamentiRighe(db, tr, RigheScostamentiDDTCar, id, magazzino, apertura);
}

void TDDTForm::collegaLotti()
{
    // Adds one entry to the end of the popup and ties it to a member command. The command pointer
    // is captured by value because the parameter no longer exists when the user clicks; runGuarded
    // wraps the call at that moment.
    auto voce = [this](const char* nome, const QString& titolo, void (TDDTForm::*comando)()) {
        auto* a = PopupTesto->addAction(titolo);
        a->setObjectName(QString::fromLatin1(nome));
        connect(a, &QAction::triggered, this, [this, comando] { plat::runGuarded([this, comando] { (this->*comando)(); }, this); });
        return a;
    };
    PopupTesto->addSeparator()->setVisible(ModoCarico);
    Lotti1 = voce("Lotti1", QStringLiteral("Lotti"), &TDDTForm::Lotti1Click);
    Excelscostamenti1 = voce("Excelscostamenti1", QStringLiteral("Excel scostamenti"), &TDDTForm::Excelscostamenti1Click);
    RegolarizzaCodice3standardZUR1 = voce("RegolarizzaCodice3standardZUR1", QStringLiteral("Regolarizza Codice3 standard ZUR"),
                                          &TDDTForm::RegolarizzaCodice3standardZUR1Click);
    // Visibility is set once, here, from ModoCarico, which must therefore be known before this
    // call. The commands test ModoCarico again themselves, so triggering a hidden action on an
    // outgoing note does nothing.
    Lotti1->setVisible(ModoCarico);
    Excelscostamenti1->setVisible(ModoCarico);
    RegolarizzaCodice3standardZUR1->setVisible(ModoCarico && ModuloDocumenti()->ModelloPers().Kelv());
}

// ---------------------------------------------------------------- lot link

void TDDTForm::Lotti1Click()
{
    // The command goes through four stages: read this note's single article, let the user pick the
    // component's note, check the component against the bill of materials, then insert the link.
    // Each stage returns on failure, so nothing is written until all the checks have passed.
    if (!ModoCarico) return;
    TTabXForm* ctx = Contesto();
    plat::Database& db = ctx->IBDatabase1;
    const qint64 id = IdDDTCorrente.toLongLong();
    RigaLotto articolo;
    // This note first: the user is not asked for a note that cannot serve.
    try {
        // The transaction lives only inside this block, so it is not held while the search window
        // waits for the user.
        TransazioneLettura tr(&db);
        if (!UnicaRigaArticolo(db, *tr.get(), id, QStringLiteral("articolo"), articolo)) return;
    } catch (const std::exception& e) {
        Errore(TestoErrore(QStringLiteral("Errore interno"), testoDi(e)));
        return;
    }

    QString risposta;
    if (!CercaNotaComponente(ModuloDocumenti()->CodiceProgetto, ctx->NumUtente, risposta)) return;
    // The answer is a list separated by semicolons whose first item is the note's ID: "812;A"
    // gives "812", and a plain "812" gives the same. An empty first item means nothing was chosen,
    // so the command ends without a message.
    const QString scelta = risposta.section(QLatin1Char(';'), 0, 0).trimmed();
    if (scelta.isEmpty()) return;
    bool numero = false;
    // The flag is needed because toLongLong returns 0 for text that is not a number, and that 0
    // would otherwise go on as a note ID.
    const qint64 idComponente = scelta.toLongLong(&numero);
    if (!numero) {
        Avviso(QStringLiteral("La ricerca ha restituito un documento non valido (") + scelta +
               QStringLiteral("): ripetere la scelta"));
        return;
    }

    RigaLotto componente;
    try {
        TransazioneLettura tr(&db);
        // `articolo` still holds the values read before the search; here only the component's row
        // is read, and both are needed for the bill check that follows.
        if (!UnicaRigaArticolo(db, *tr.get(), idComponente, QStringLiteral("componente"), componente)) return;
        if (!InDistinta(db, *tr.get(), articolo, componente)) {
            Avviso(QStringLiteral("Attenzione: il componente ") + virgolette(componente.Descrizione()) +
                   QStringLiteral(" non ") + QStringLiteral("fa parte della distinta di ") +
                   virgolette(articolo.Descrizione()));
            return;
        }
    } catch (const std::exception& e) {
        Errore(TestoErrore(QStringLiteral("Errore interno"), testoDi(e)));
        return;
    }

    try {
        EseguiInTransazione(db, [&](plat::Statement& s) {
            // Parameters are matched by name, so each name after a colon must be spelled exactly
            // as in the list below, ESTESIONEARTICOLO included. The ID comes from the generator,
            // which Firebird does not roll back: a failed insert can leave a gap in the numbering.
            ImpostaIstruzione(
                s,
                QStringLiteral("INSERT INTO COLLEGAMENTILOTTI (ID, CODICEARTICOLO, ESTESIONEARTICOLO, LOTTOARTICOLO, "
                               "IDDDTCARICOARTICOLO, CODICECOMPONENTE, ESTENSIONECOMPONENTE, LOTTOCOMPONENTE, "
                               "IDDDTCARICOCOMPONENTE) VALUES (GEN_ID(IDCOLLEGAMENTILOTTICOUNTER, 1), :CODICEARTICOLO, "
                               ":ESTESIONEARTICOLO, :LOTTOARTICOLO, :IDDDTCARICOARTICOLO, :CODICECOMPONENTE, "
                               ":ESTENSIONECOMPONENTE, :LOTTOCOMPONENTE, :IDDDTCARICOCOMPONENTE)"),
                {{QStringLiteral("CODICEARTICOLO"), articolo.Codice},
                 {QStringLiteral("ESTESIONEARTICOLO"), oNull(articolo.Estensione)},
                 {QStringLiteral("LOTTOARTICOLO"), oNull(articolo.Lotto)},
                 {QStringLiteral("IDDDTCARICOARTICOLO"), id},
                 {QStringLiteral("CODICECOMPONENTE"), componente.Codice},
                 {QStringLiteral("ESTENSIONECOMPONENTE"), oNull(componente.Estensione)},
                 {QStringLiteral("LOTTOCOMPONENTE"), oNull(componente.Lotto)},
                 {QStringLiteral("IDDDTCARICOCOMPONENTE"), idComponente}});
            s.execute();
        });
    } catch (const std::exception& e) {
        Errore(QStringLiteral("Errore interno durante il collegamento:\r") + testoDi(e));
        return;
    }
    Informazione(QStringLiteral("Collegamento effettuato"));
}

// ---------------------------------------------------------------- cost deviations

void TDDTForm::Excelscostamenti1Click()
{
    if (!ModoCarico) return;
    // ScegliFileScostamenti, when set, replaces the file dialog and must likewise return an empty
    // string for "cancelled". The path is asked for before the save below, so cancelling leaves
    // the typed rows unsaved and untouched.
    const QString scelto = ScegliFileScostamenti
                               ? ScegliFileScostamenti()
                               : QFileDialog::getSaveFileName(this, QStringLiteral("Salva scostamenti"), QDir::homePath(),
                                                              QStringLiteral("File Excel (*.xls);;Tutti i file (*)"));
    if (scelto.isEmpty()) return;
    if (Stato.RigheModificate) {
        // click() runs the connected handlers before returning, so the flag can be tested again
        // straight away: still set means the rows were not stored.
        FrameDDTTestoButton1->ButtonMemorizza->click();
        // The save told why it failed: the sheet would not show the rows typed.
        if (Stato.RigheModificate) return;
    }
    EsportaScostamenti(*Contesto(), *ModuloDocumenti()->ModuloMagazzino, RigheScostamentiDDTCar,
                       IdDDTCorrente.toLongLong(), scelto);
}

// ---------------------------------------------------------------- code 3 regularisation

void TDDTForm::RegolarizzaCodice3standardZUR1Click()
{
    if (!ModoCarico) return;
    // The request wants the address of a base-class pointer, which a pointer to the derived module
    // cannot supply directly, hence this local copy. `cella` must outlive the call, which holds
    // because the window is modal.
    TDataModuleBase* cella = ModuloDocumenti();
    TRichiestaApertura r;
    r.SlotContesto = ModuloDocumenti()->SlotContesto;
    r.SlotModulo = &cella;
    r.Padre = this;
    r.Codice = IdDDTCorrente;
    r.Valori[QStringLiteral("TipoDocumento")] = 3;
    r.Esito = false;
    try {
        // False means the window was not opened, and the command ends without a message of its
        // own. That differs from r.Esito, which stays false when the window was shown but wrote no
        // codes.
        if (!ApriFinestra(Finestre::RegoCod3ZUR, r)) return;
    } catch (const std::exception& e) {
        Errore(TestoErrore(QStringLiteral("Errore interno"), testoDi(e)));
        return;
    }
    if (r.Esito) Informazione(QStringLiteral("Regolarizzazione effettuata"));
}

} // namespace warf
