// The closing of a note's rows as the skeleton's named steps: the empty
// note deleted, the save, the lock dropped, the row groups, the list
// reloaded, the checks, the return to the list, the numbering of an
// unnumbered note and its pre-movement, the automatic stock movement of
// the line; and the stock movement itself through the processing library,
// automatic or asked with the list page's button.
#include <QDate>
#include <algorithm>
#include <QLineEdit>
#include <QPushButton>

#include "documents/core/dialogs/Messaggi.h"
#include "documents/core/lert/DMLert.h"
#include "documents/core/logrighe/LogEliminazioneRighe.h"
#include "documents/core/righe/DelRigheConSto.h"
#include "documents/transport_notes/rows/DicitureDDT.h"
#include "documents/transport_notes/rows/FrameDDTTestoButton.h"
#include "documents/transport_notes/rows/FrameDDTTestoEdit.h"
#include "framework/ui/register/ApriFinestre.h"
#include "documents/transport_notes/editor/DDTForm.h"
#include "documents/transport_notes/header/FrameDDTEdit2.h"
#include "documents/transport_notes/list/FrameDDTEdit1.h"
#include "framework/context/TabXForm.h"
#include "framework/db/Schema.h"
#include "framework/ui/dialogs/Avvisi.h"
#include "framework/ui/dialogs/InfoElabForm.h"
#include "framework/ui/register/Registro.h"
#include "platform/data/MemTable.h"
#include "platform/db/Statement.h"
#include "platform/ui/HandlerGuard.h"
#include "platform/ui/Messages.h"
#include "warehouse/data/DMWarf.h"

namespace warf {

namespace {

QString testo(const std::exception& e) { return QString::fromUtf8(e.what()); }
// A setting counts as on when its text is exactly "1"; an empty value, "0" or other text reads as
// off.
bool acceso(const QString& s) { return s == QLatin1String("1"); }

using FnMovimento = int (*)(int, int, int);

} // namespace

// Gives a column of the note selected in the list as trimmed text. An empty list, a null, a note
// no longer found and a failed read (after its message) all come back as an empty string, so
// callers that apply toInt() to SCARICATO get 0, meaning not moved.
QString TDDTForm::campoNota(const QString& campo)
{
    if (ListaVuota()) return {};
    // The list's own value wins when the list has the column. It is as old as the last reload, so
    // code that changes a note reloads the list before asking again.
    if (plat::Field* f = QueryLista.findField(campo)) return f->isNull() ? QString() : f->asString().trimmed();
    // A column the list does not show is read from the note itself.
    TTabXForm* ctx = Contesto();
    try {
        plat::Query q(&ctx->IBDatabase1, &ctx->IBTransaction1);
        ImpostaIstruzione(q, QStringLiteral("SELECT ") + checkedIdentifier(campo) + QStringLiteral(" FROM ") +
                                 checkedIdentifier(TabellaTestataDDT) + QStringLiteral(" WHERE ID = :ID"),
                          {{QStringLiteral("ID"), IdListaCorrente().toLongLong()}});
        q.open();
        if (q.isEmpty() || q.field(0)->isNull()) return {};
        return q.field(0)->asString().trimmed();
    } catch (const std::exception& e) {
        Errore(TestoErrore(QStringLiteral("Errore interno"), testo(e)));
        return {};
    }
}

void TDDTForm::passiChiusuraDDT()
{
    // The skeleton's steps are moved into a local because PassiChiusura is rebuilt from scratch
    // below; passo then copies back by name the ones that are kept. The order of the new list is
    // the order of the closing, and a step that returns false stops it.
    std::vector<TPassoChiusura> standard = std::move(PassiChiusura);
    auto passo = [&](const QString& nome) {
        for (TPassoChiusura& p : standard)
            if (p.Nome == nome) return p;
        // An unknown name gives a step with an empty function, which is why the return step below
        // tests Esegui before calling it.
        return TPassoChiusura{nome, {}};
    };
    // Wraps a step so that it is skipped, with success, for an empty note. The flag is read when
    // the step runs, not when the list is built, since "Nota vuota" sets it only during the
    // closing.
    auto seNonVuota = [this](std::function<bool()> f) {
        return [this, f] { return chiusuraVuota_ || f(); };
    };
    TPassoChiusura ritorno = passo(QStringLiteral("Ritorno alla lista"));
    PassiChiusura = {
        {QStringLiteral("Nota vuota"),
         [this] {
             // Both flags outlive a closing, so they are reset here: a refusal or an empty note of
             // an earlier closing must not decide this one. Without a row editor the note counts
             // as not empty.
             chiusuraCorretta_ = true;
             chiusuraVuota_ = false;
             TRigheEditor* righe = Righe();
             if (!righe) return true;
             plat::MemTable& t = righe->Righe();
             // Empty: no row, nothing typed in a new one, and no number.
             if (DocumentoVuoto()) {
                 chiusuraVuota_ = true;
                 // The untouched new row is cancelled, so that the steps after this one do not
                 // find an insertion still in progress.
                 if (t.state() == plat::Dataset::Insert) t.cancel();
             }
             return true;
         }},
        // Steps of the row editor that come with their commands.
        {QStringLiteral("Avviamento"),
         [this] {
             if (!TestoSolaLettura() &&
                 ModuloDocumenti()->ValoreTabX(QStringLiteral("AbilitaRipAvvInDDT"), false) == QLatin1String("1"))
                 FrameDDTTestoEdit1->VerificaAggiuntaAvviamento();
             return true;
         }},
        {QStringLiteral("Frasi omaggio"),
         [this] {
             // A failed read is shown and the closing goes on.
             if (!TestoSolaLettura())
                 plat::runGuarded([this] { RiportaFrasiOmaggi(*FrameDDTTestoEdit1, FrameDDTTestoEdit1->CodiceClienteDoc); },
                                  this);
             return true;
         }},
        {QStringLiteral("Split ubicazioni"),
         [this] {
             // Like the two steps before it, this stands ahead of "Memorizzazione", so that a
             // change it makes to the rows in the editor is there when the save runs.
             ProponiSplitInChiusura();
             return true;
         }},
        passo(QStringLiteral("Memorizzazione")),
        passo(QStringLiteral("Rilascio blocco")),
        {QStringLiteral("Gruppi righe"),
         [this] {
             // PrimaDiScrivere is handed over as a callback, for the module to call at its own
             // moment, instead of being called up front as the other writing steps here do.
             if (!ModoCarico && !IdDDTCorrente.isEmpty())
                 ModuloDocumenti()->VerificaGruppiDDT(IdDDTCorrente, [this] { PrimaDiScrivere(); });
             return true;
         }},
        passo(QStringLiteral("Ricarica lista")),
        // The validity, negative-stock and second-unit checks, each while the
        // note is still correct; a refusal clears chiusuraCorretta_ (the rows
        // page stays) and the closing goes on. Rows read only (held by
        // another user, moved, a reading profile) were not changed here and
        // cannot be: nothing is asked of their reader.
        {QStringLiteral("Controlli documento"), seNonVuota([this] {
             if (IdDDTCorrente.isEmpty() || TestoSolaLettura()) return true;
             // The chain stops asking at the first refusal: if ControlliTestoDoc fails, the other
             // two checks are not run and the user gets no further questions. The step itself
             // still returns true, because the refusal travels in chiusuraCorretta_.
             chiusuraCorretta_ = chiusuraCorretta_ && ControlliTestoDoc(IdDDTCorrente, true);
             chiusuraCorretta_ = chiusuraCorretta_ && VerificaNegativita(TModoNegativita::Domanda);
             chiusuraCorretta_ = chiusuraCorretta_ && VerificaUDM2();
             return true;
         })},
        {QStringLiteral("Plafond"),
         [this] {
             if (!IdDDTCorrente.isEmpty()) ModuloDocumenti()->CheckSuperoPlafondDDT(IdDDTCorrente, true);
             return true;
         }},
        {QStringLiteral("Riepilogo eccezioni"), seNonVuota([this] {
             if (!chiusuraCorretta_ || !ModoCarico || FrameDDTTestoEdit1->TipoCliForDoc != QLatin1String("F")) return true;
             if (acceso(ModuloDocumenti()->ValoreTabX(QStringLiteral("AbilitaSegnEcc"), false))) RiepilogoEccezioni();
             return true;
         })},
        {ritorno.Nome,
         [this, ritorno] {
             // After a refusal the page stays on the rows, but the step reports success so that
             // the later steps get their turn. The refusal comes out at the end, in "Esito".
             if (!chiusuraCorretta_) return true;
             return !ritorno.Esegui || ritorno.Esegui();
         }},
        {QStringLiteral("Eliminazione nota vuota"),
         [this] {
             // The flag set in the first step is used only here, after the save, the list reload
             // and the return to the list have run.
             if (chiusuraVuota_) {
                 PrimaDiScrivere();
                 EliminaClick();
             }
             return true;
         }},
        {QStringLiteral("Numerazione"), seNonVuota([this] {
             // A note is numbered when the checks passed and it has no number yet; one that
             // already has a number keeps it.
             if (!chiusuraCorretta_ || !campoNota(QStringLiteral("NDOCUMENTO")).isEmpty()) return true;
             PrimaDiScrivere();
             // Numera returns false in several cases and numerazioneFallita_ tells them apart.
             // When the user presses Cancel or the store fails, the flag stays false and the
             // closing goes on with the note unnumbered; when no number could be obtained, it is
             // true and the closing stops.
             if (Numera() || !numerazioneFallita_) return true;
             // The line could not be numbered now: the rows open again and
             // the closing stops, to be done again once the line is free.
             VaiAlTesto(false);
             return false;
         })},
        {QStringLiteral("Movimentazione"), seNonVuota([this] {
             // The flags are worked out again at each closing, because they depend on the line of
             // the note and on whether it has been moved. The movement started here is not
             // interactive.
             ValutaMovimentazioneAuto();
             if (MovSuUscitaTesto && !ListaVuota() && campoNota(QStringLiteral("SCARICATO")).toInt() < 1) {
                 PrimaDiScrivere();
                 ScaricaMag(false);
             }
             return true;
         })},
        {QStringLiteral("Segnalazioni"), seNonVuota([this] {
             if (!IdDDTCorrente.isEmpty()) ModuloDocumenti()->VerificaSegnalazioniDDT(IdDDTCorrente);
             return true;
         })},
        {QStringLiteral("Esito"),
         [this] {
             SaltaSplitUbicazioni = false;
             // The earlier steps return true even after a refusal, so this is where a refused
             // check turns into a closing that did not succeed.
             return chiusuraCorretta_;
         }},
    };
}

// Stores the number, and the date as well when conData is set, on the note in IdDDTCorrente. It
// commits by itself and returns false after a rollback and a message. Numera asks for the date
// only when the note has none, so an existing date is not overwritten.
bool TDDTForm::scriviNumero(const QString& numero, const QDate& data, bool conData)
{
    TTabXForm* ctx = Contesto();
    const QString sql = QStringLiteral("UPDATE ") + TabellaTestataDDT + QStringLiteral(" SET NDOCUMENTO = :NUMERO") +
                        (conData ? QStringLiteral(", DATADOCUMENTO = :DATA") : QString()) + QStringLiteral(" WHERE ID = :ID");
    ParametriSql parametri{{QStringLiteral("NUMERO"), numero}, {QStringLiteral("ID"), IdDDTCorrente.toLongLong()}};
    // The :DATA parameter must be added under the same condition that puts it into the statement,
    // or the names in the text and in the list would no longer match.
    if (conData) parametri.push_back({QStringLiteral("DATA"), data});
    try {
        if (!ctx->IBTransaction1.inTransaction()) ctx->IBTransaction1.start();
        plat::Statement st(&ctx->IBDatabase1, &ctx->IBTransaction1);
        ImpostaIstruzione(st, sql, parametri);
        st.execute();
        // A retaining commit makes the number permanent while keeping IBTransaction1 active, and
        // the queries of this form read through that same transaction.
        ctx->IBTransaction1.commitRetaining();
        return true;
    } catch (const std::exception&) {
        // A rollback that fails as well is ignored, so that the first error still reaches the log
        // call and the message below.
        try {
            ctx->IBTransaction1.rollbackRetaining();
        } catch (const std::exception&) {
        }
        SalvaErroreSql(sql, parametri);
        Errore(QStringLiteral("Errore interno durante il salvataggio del documento"));
        return false;
    }
}

// Proposes a number for the current note, lets the user correct it until the header frame accepts
// it, and stores it. It returns true only once the number is in the archive. numerazioneFallita_
// becomes true only when the module could not give a number.
bool TDDTForm::Numera()
{
    numerazioneFallita_ = false;
    if (IdDDTCorrente.isEmpty()) return false;
    const QString dataNota = campoNota(QStringLiteral("DATADOCUMENTO"));
    // A note without a date is numbered as of today, and that same date is stored with the number:
    // dataNota is empty, so scriviNumero gets conData true.
    const QDate data = dataNota.isEmpty() ? QDate::currentDate() : QueryLista.fieldByName(QStringLiteral("DATADOCUMENTO")).asDate();
    // The header frame's line only while the header is being inserted or
    // changed; otherwise the note's own.
    const bool daTestata = Stato.ModoTestata != TModoTestata::Consultazione;
    const QString linea = daTestata ? FrameDDTEdit2_1->EditLinea->text().trimmed() : campoNota(QStringLiteral("LINEA"));
    if (!daTestata) {
        // The two lists run in parallel: the position of the document type in the first gives its
        // customer or supplier code in the second. A type not found gives -1, then an empty code,
        // and is treated as a customer: CODICECLIENTE with "C".
        const int i = ListaTipiDoc().indexOf(campoNota(QStringLiteral("TIPODOCUMENTO")));
        const QString tipoCliFor = i >= 0 ? ListaTipiCliFor().value(i) : QString();
        FrameDDTEdit2_1->ImpostaPartnerControllo(
            campoNota(tipoCliFor == QLatin1String("F") ? QStringLiteral("CODICEFORNITORE") : QStringLiteral("CODICECLIENTE")),
            tipoCliFor == QLatin1String("F") ? tipoCliFor : QStringLiteral("C"));
    }
    // The destructor undoes the partner set above on every way out of the method: number stored,
    // Cancel, failed proposal or failed store. It also runs when the header is being edited and no
    // partner was set here.
    struct Ripristino {
        TFrameDDTEdit2* f;
        ~Ripristino() { f->AnnullaPartnerControllo(); }
    } ripristino{FrameDDTEdit2_1};
    TDataModuleLert* dm = ModuloDocumenti();
    // The line stays held while the number is proposed and stored, and no
    // longer: stored, given up with Cancel or failed.
    TTenutaNumerazione tenuta(*dm);
    QString numero;
    try {
        numero = ModoCarico ? dm->NumeroDocumentoDDTCar(linea, data) : dm->NumeroDocumentoDDT(linea, data);
    } catch (const plat::DbError& e) {
        numerazioneFallita_ = true;
        Errore(e.text());
        return false;
    } catch (const std::exception& e) {
        numerazioneFallita_ = true;
        Errore(TestoErrore(QStringLiteral("Errore interno"), testo(e)));
        return false;
    }
    const QString dataTesto = data.toString(QStringLiteral("dd/MM/yyyy"));
    // Cancel leaves the note unnumbered until the next closing; an empty
    // answer proposes the number again.
    while (!FrameDDTEdit2_1->VerificaRegolaritaDataNumeroDoc(dataTesto, numero, linea, IdDDTCorrente)) {
        // The answer becomes the new proposal and goes through the check again. With 12 proposed,
        // typing " 15 " checks 15, while a blank answer leaves 12 and the loop asks again if 12 is
        // still refused.
        QString risposta = numero;
        if (!InputQuery(QStringLiteral("Nuovo numero documento"), QStringLiteral("Inserire il nuovo valore"), risposta, this))
            return false;
        if (!risposta.trimmed().isEmpty()) numero = risposta.trimmed();
    }
    if (!scriviNumero(numero, data, dataNota.isEmpty())) return false;
    // The number is committed by now, so the line can be given back before the pre-movement and
    // the reload, which do not need it held.
    tenuta.Libera();
    Precarichi(IdDDTCorrente);
    RendiVisibile(IdDDTCorrente);
    AggiornaLista(IdDDTCorrente);
    return true;
}

void TDDTForm::Precarichi(const QString& id) { PrecaricoDocumento(id); }

void TDDTForm::ValutaMovimentazioneAuto()
{
    // All three flags are cleared first, so that each early return below (no note, orders being
    // acquired, no line, note already moved, line not found) leaves the automatic movement off.
    MovSuStampa = MovSuVisualizza = MovSuUscitaTesto = false;
    if (ListaVuota() || AcquisizioneOrdiniInCorso) return;
    const QString linea = campoNota(QStringLiteral("LINEA"));
    if (linea.isEmpty() || campoNota(QStringLiteral("SCARICATO")).toInt() >= 1) return;
    TTabXForm* ctx = Contesto();
    try {
        plat::Query q(&ctx->IBDatabase1, &ctx->IBTransaction1);
        // The choice belongs to the line, not to the note: the row of LINEE with this name says
        // whether printing, viewing or leaving the rows starts the movement.
        ImpostaIstruzione(q, QStringLiteral("SELECT\nMOVSUSTAMPA,\nMOVSUVISUALIZZA,\nMOVSUUSCITATESTO\nFROM\nLINEE\nWHERE\nNOME = :NOME"),
                          {{QStringLiteral("NOME"), linea}});
        q.open();
        if (q.isEmpty()) return;
        auto uno = [&](const char* c) { return q.fieldByName(QString::fromLatin1(c)).asString().trimmed() == QLatin1String("1"); };
        MovSuStampa = uno("MOVSUSTAMPA");
        MovSuVisualizza = uno("MOVSUVISUALIZZA");
        MovSuUscitaTesto = uno("MOVSUUSCITATESTO");
    } catch (const std::exception& e) {
        Errore(TestoErrore(QStringLiteral("Errore interno"), testo(e)));
    }
}

// Tells whether the load must be stopped because serials of this incoming note were already
// loaded. True means stop, and a failed read also gives true, so that nothing is loaded without
// the check.
bool TDDTForm::serialiGiaCaricati()
{
    TTabXForm* ctx = Contesto();
    QString elenco;
    try {
        plat::Query q(&ctx->IBDatabase1, &ctx->IBTransaction1);
        // A line that excludes serial updates, or a document type marked as RETTIFICA, skips the
        // check altogether. The left joins keep the note's row even when its line or type has no
        // match; the missing columns are then null and do not exclude it.
        ImpostaIstruzione(q,
                          QStringLiteral("SELECT B.ESCLUDIAGGANASERMAG, C.RETTIFICA FROM DDTCAR A LEFT JOIN LINEE B ON "
                                         "A.LINEA=B.NOME LEFT JOIN TIPIDOC C ON A.TIPODOCUMENTO=C.TIPODOCUMENTO WHERE A.ID = :ID"),
                          {{QStringLiteral("ID"), IdDDTCorrente.toLongLong()}});
        q.open();
        if (!q.isEmpty() && (q.fieldByName(QStringLiteral("ESCLUDIAGGANASERMAG")).asString().trimmed() == QLatin1String("1") ||
                             q.fieldByName(QStringLiteral("RETTIFICA")).asString().trimmed() == QLatin1String("1")))
            return false;
        q.close();
        // R holds the rows of this note and R2 the rows with the same serial on another note of
        // the same line, counted only if that note has been moved. A serial found on two such
        // notes gives two rows and is listed twice.
        ImpostaIstruzione(q,
                          QStringLiteral("SELECT R.SERIALE FROM RIGHEDDTCAR R INNER JOIN DDTCAR D ON (R.CODICEDOCUMENTO=D.ID) "
                                         " INNER JOIN RIGHEDDTCAR R2 ON (R.SERIALE=R2.SERIALE) INNER JOIN DDTCAR D2 ON "
                                         "(R2.CODICEDOCUMENTO=D2.ID AND D2.LINEA=D.LINEA AND D.ID<>D2.ID) "
                                         "WHERE D.ID = :ID AND D2.SCARICATO IS NOT NULL AND D2.SCARICATO<>0 "),
                          {{QStringLiteral("ID"), IdDDTCorrente.toLongLong()}});
        q.open();
        for (; !q.eof(); q.next()) elenco += q.fieldByName(QStringLiteral("SERIALE")).asString() + QStringLiteral("\r\n");
    } catch (const std::exception& e) {
        Errore(TestoErrore(QStringLiteral("Errore interno"), testo(e)));
        return true;
    }
    if (elenco.isEmpty()) return false;
    TDataModuleLert* dm = ModuloDocumenti();
    // The setting is read only if the first condition holds. With the one ModelloPersonalizzazioni
    // value tested here, a repeated serial blocks the load whatever
    // AbilitaCaricamentiMultipliSeriale says.
    const bool multipli = dm->ValoreTabX(QStringLiteral("ModelloPersonalizzazioni"), false) != QLatin1String("KELV2012") &&
                          acceso(dm->ValoreTabX(QStringLiteral("AbilitaCaricamentiMultipliSeriale"), true));
    if (multipli) {
        Avviso(QStringLiteral("Segnalazione non bloccante: i seguenti seriali sono già stati caricati in precedenza:\r\n") + elenco);
        return false;
    }
    Avviso(QStringLiteral("Segnalazione bloccante: i seguenti seriali sono già stati caricati in precedenza:\r\n") + elenco);
    return true;
}

// Moves the list's current note, or cancels its movement if it is already moved: the picking-list
// conversion calls it twice for that. The outcome is left in movimentoRiuscito_. An empty list or
// a No to the date question returns before the flag is touched, so a caller that reads it must
// clear it first.
void TDDTForm::ScaricaMag(bool interattivo)
{
    if (ListaVuota()) return;
    TDataModuleLert* dm = ModuloDocumenti();
    const QString campoData = ModoCarico ? QStringLiteral("DATAARRIVOMERCE") : QStringLiteral("DATAPARTENZAMERCE");
    const QString criterio = ModoCarico ? QStringLiteral("CriteriDataArrivo") : QStringLiteral("CriteriDataPartenza");
    if (campoNota(campoData).isEmpty() && acceso(dm->ValoreTabX(criterio, false))) {
        const QString quale = ModoCarico ? QStringLiteral("arrivo") : QStringLiteral("partenza");
        if (plat::messageDlg(QStringLiteral("Attenzione: data ") + quale +
                                 QStringLiteral(" merce non valorizzata.\rSe si procede, verrà automaticamente valorizzata con la "
                                                "data di oggi (ed i movimenti di magazzino riporteranno tale data)\r\rProcedere?"),
                             plat::MsgType::Confirmation, plat::mbYes | plat::mbNo) != plat::mrYes)
            return;
    }
    if (campoNota(QStringLiteral("MOSTRAINVALUTA")) == QLatin1String("1") && campoNota(QStringLiteral("SCARICATO")).toInt() == 0)
        Informazione(QStringLiteral("Attenzione: documento in valuta"));
    // The movement works on the note selected in the list, so IdDDTCorrente is aligned with it
    // before the serial check and the library call, which both use it.
    IdDDTCorrente = IdListaCorrente();
    movimentoRiuscito_ = false;
    if (ModoCarico && serialiGiaCaricati()) return;
    const int utente = Contesto()->GetNumUser();
    const int id = int(IdDDTCorrente.toLongLong());
    // The library function is named by direction, and the cast must agree with its real signature:
    // user, note id, interactive as 1 or 0. Its own int result is not kept; the flag takes what
    // ChiamaElaborazione returns.
    movimentoRiuscito_ = ChiamaElaborazione(ModoCarico ? "AnteCaricaArticoliDDTF" : "AnteScaricaArticoliDDTC",
                       ModoCarico ? QStringLiteral("il carico di magazzino") : QStringLiteral("lo scarico di magazzino"),
                       [&](void* f) { reinterpret_cast<FnMovimento>(f)(utente, id, interattivo ? 1 : 0); }, IdDDTCorrente);
}

void TDDTForm::FrameDDTEdit1_1ButtonScaricaMagazzinoClick()
{
    if (!ScritturaConsentita()) return;
    if (ListaVuota()) {
        Avviso(QStringLiteral("Nessun documento selezionato"));
        return;
    }
    IdDDTCorrente = IdListaCorrente();
    TTabXForm* ctx = Contesto();
    const QString tipo = campoNota(QStringLiteral("TIPODOCUMENTO"));
    // A moved note whose type runs the document robot is never unmoved
    // from here: the documents the robot made would stay behind.
    if (!ModoCarico && campoNota(QStringLiteral("SCARICATO")).toInt() > 0 && AzimoAttivo(tipo)) {
        MostraMsgDlgSirelo(QStringLiteral("Il documento risulta essere già scaricato e per il tipo documento \"") + tipo +
                               QStringLiteral("\" è attivo l'automatismo Azimo: non è consentito eseguire l'annullamento scarico"),
                           0, this);
        return;
    }
    // With locations in use, an outgoing note cannot be moved while a row with an article still
    // has NUMERATA at 0 or null. Two such rows out of ten are enough to refuse it, and a failed
    // count refuses it too.
    if (!ModoCarico && acceso(ModuloDocumenti()->ModuloMagazzino->ValoreTabX(QStringLiteral("GestioneUbicazioni"), false))) {
        try {
            plat::Query q(&ctx->IBDatabase1, &ctx->IBTransaction1);
            ImpostaIstruzione(q,
                              QStringLiteral("SELECT COUNT(*) FROM RIGHEDDT WHERE CODICEDOCUMENTO = :ID AND "
                                             "COALESCE(CODICEARTICOLO,'')<>'' AND COALESCE(NUMERATA,0)=0"),
                              {{QStringLiteral("ID"), IdDDTCorrente.toLongLong()}});
            q.open();
            if (!q.isEmpty() && q.field(0)->asInteger() > 0) {
                Errore(QStringLiteral("Si deve eseguire il duplica/splitta delle righe prima di poter scaricare il documento"));
                return;
            }
        } catch (const std::exception& e) {
            Errore(TestoErrore(QStringLiteral("Errore interno"), testo(e)));
            return;
        }
    }
    // The linked note of a type that has one comes with its own flow.
    TTipoCollegato collegato;
    // The two branches exclude each other: a note whose type has a linked one is moved inside that
    // flow, not by ScaricaMag as well.
    if (LeggiTipoCollegato(tipo, collegato))
        MovimentazioneConCollegato(collegato);
    else
        ScaricaMag(true);
    // The reload must come before the test below: campoNota takes SCARICATO from the list when it
    // is there, and would otherwise still see the value from before the movement.
    FrameDDTEdit1_1ButtonAggiornaClick();
    if (!ModoCarico && !ListaVuota() && campoNota(QStringLiteral("SCARICATO")).toInt() > 0) {
        GestisciAzimo(tipo);
        FrameDDTEdit1_1ButtonAggiornaClick();
    }
}

// Deletes the current row after asking for a reason and logging it. The log comes before the
// removal because it reads the row from the table; if it fails, the row stays. The removal is in
// the editor, and RigheModificate leaves it to the next save.
void TDDTForm::EliminaRigaConStorico()
{
    TRigheEditor* righe = Righe();
    if (!righe) return;
    plat::MemTable& t = righe->Righe();
    // A first row still being typed is not in the table yet, so an empty table in Insert state
    // counts as having a row.
    if (t.isEmpty() && t.state() != plat::Dataset::Insert) {
        Avviso(QStringLiteral("Nessuna riga presente"));
        return;
    }
    QString causale;
    if (!ConfermaEliminazioneConCausale(this, &cellaModulo_,
                                        QString::fromLatin1(ModoCarico ? ChiaviCausaleEliminazione::DDTCar
                                                                       : ChiaviCausaleEliminazione::DDT),
                                        causale))
        return;
    try {
        TLogEliminazRig log(ModuloDocumenti(), t, LogRigheDDT(ModoCarico));
        log.StoricizzaRiga(IdDDTCorrente, causale);
    } catch (const std::exception& e) {
        Errore(QStringLiteral("Fallita storicizzazione eliminazione riga:\r") + testo(e));
        return;
    }
    conteggioRigheEliminate_ = true;
    FrameDDTTestoEdit1->CheckRigheEliminate();
    righe->EliminaRigaCorrente();
    Stato.RigheModificate = true;
}

// Asks which groups of rows to delete and why, logs them, and returns the two choices through the
// references. False means that the caller must delete nothing: the dialog was not confirmed, the
// log failed or no box was ticked.
bool TDDTForm::confermaAzzeramentoConStorico(plat::MemTable& t, bool conRiferimento, bool senzaRiferimento,
                                             bool& eliminaCon, bool& eliminaSenza)
{
    TTabXForm* ctx = Contesto();
    const QString chiave =
        QString::fromLatin1(ModoCarico ? ChiaviCausaleEliminazione::DDTCar : ChiaviCausaleEliminazione::DDT);
    QString causale;
    {
        TDelRigheDDTConStoForm d(this, &cellaModulo_);
        // Without rows from orders in the archive every row goes, in memory:
        // the choice of the other rows stays open for them.
        d.ImpostaRighePresenti(conRiferimento, senzaRiferimento || !conRiferimento);
        // The last reason used is only a convenience: if it cannot be read, the dialog starts with
        // an empty one.
        QString ultima;
        try {
            ultima = ctx->ValoreTabX(chiave, true);
        } catch (const std::exception&) {
        }
        d.SettaCausale(ultima);
        if (d.showModal() != plat::mrYes) return false;
        causale = d.OttieniCausale();
        eliminaCon = d.CheckRifMovOrd->isChecked();
        eliminaSenza = d.CheckRighe->isChecked();
    }
    try {
        ctx->SettaValoreTabX(chiave, causale, true);
    } catch (const std::exception&) {
        // The clearing goes on; only the proposal of next time is lost.
    }
    // A new row left empty is no row to log.
    chiudiRigaInCorso(t);
    try {
        // The arguments of StoricizzaRighe go in the opposite order to this method's own: first
        // the rows without an order reference, then those with one. Logging precedes any deletion,
        // and a failure here cancels the whole clearing.
        TLogEliminazRig log(ModuloDocumenti(), t, LogRigheDDT(ModoCarico));
        // Every row that is going is logged: without rows from orders in the
        // archive that is every row of the table.
        log.StoricizzaRighe(IdDDTCorrente, causale, eliminaSenza || !conRiferimento, eliminaCon || !conRiferimento);
    } catch (const std::exception& e) {
        Errore(QStringLiteral("Fallita storicizzazione eliminazione riga:\r") + testo(e));
        return false;
    }
    conteggioRigheEliminate_ = true;
    FrameDDTTestoEdit1->CheckRigheEliminate();
    return eliminaCon || eliminaSenza;
}

// Clears the rows in one of two ways. If the archive holds rows with an order reference, the
// chosen groups are deleted there and the rest is reloaded. Otherwise the table is emptied in
// memory and the archive changes at the next save.
void TDDTForm::AzzeraRigheClick()
{
    TRigheEditor* righe = Righe();
    if (!righe) return;
    plat::MemTable& t = righe->Righe();
    if (t.isEmpty() && t.state() != plat::Dataset::Insert) {
        Avviso(QStringLiteral("Nessuna riga presente"));
        return;
    }
    TTabXForm* ctx = Contesto();
    const QString tabella = checkedIdentifier(TabellaRigheDDT);
    int conRif = 0, senzaRif = 0;
    try {
        Transazione2.startIfNeeded();
        plat::Query q(&ctx->IBDatabase1, &Transazione2);
        // RDB$DATABASE is Firebird's one-row system table: selecting from it gives both counts in
        // a single row, with zeros when the note has no rows.
        ImpostaIstruzione(q,
                          QStringLiteral("SELECT\n  (\n    SELECT\n      COUNT(*)\n    FROM\n      ") + tabella +
                              QStringLiteral("\n    WHERE\n      CODICEDOCUMENTO = :ID\n      AND\n      RIFMOVORD IS NOT NULL\n"
                                             "  ) AS TOT_RIGHE_1,\n  (\n    SELECT\n      COUNT(*)\n    FROM\n      ") +
                              tabella +
                              QStringLiteral("\n    WHERE\n      CODICEDOCUMENTO = :ID\n      AND\n      RIFMOVORD IS NULL\n"
                                             "  ) AS TOT_RIGHE_2\nFROM\n  RDB$DATABASE"),
                          {{QStringLiteral("ID"), IdDDTCorrente.toLongLong()}});
        q.open();
        conRif = q.fieldByName(QStringLiteral("TOT_RIGHE_1")).asInteger();
        senzaRif = q.fieldByName(QStringLiteral("TOT_RIGHE_2")).asInteger();
    } catch (const std::exception& e) {
        Errore(TestoErrore(QStringLiteral("Errore interno"), testo(e)));
        return;
    }
    bool eliminaCon = false, eliminaSenza = false;
    // The rows from orders are cleared in the archive and the rows reloaded:
    // changes not saved yet are saved first, so that none is lost.
    if (conRif > 0 && Stato.RigheModificate) {
        MemorizzaRigheClick();
        // If the flag is still set, the save did not go through; going on would lose those changes
        // at the reload, so the clearing stops.
        if (Stato.RigheModificate) return;
    }
    if (FrameDDTTestoButton1->LucchettoChiuso()) {
        if (!confermaAzzeramentoConStorico(t, conRif > 0, senzaRif >= 1, eliminaCon, eliminaSenza)) return;
    } else if (conRif > 0) {
        // Each group has its own question, with No as the default. With 3 order rows and 2 others
        // both are asked; with 3 and 0 only the first is, and eliminaSenza stays false.
        eliminaCon = Conferma(QStringLiteral("Eliminare tutte le righe con riferimento ordine?"), TPredefinito::No);
        if (senzaRif >= 1)
            eliminaSenza = Conferma(QStringLiteral("Eliminare tutte le righe senza riferimento ordine?"), TPredefinito::No);
        if (!eliminaCon && !eliminaSenza) return;
    } else if (!Conferma(QStringLiteral("Eliminare tutte le righe?"), TPredefinito::No)) {
        return;
    }
    TInfoElabForm attesa(this);
    attesa.Label1->setText(QStringLiteral("Azzeramento in corso"));
    attesa.Label1->setAlignment(Qt::AlignCenter);
    attesa.BarraProgresso->hide();
    attesa.ButtonAnnulla->hide();
    attesa.show();
    // The work below blocks the interface, so pending events are handled now to let the waiting
    // window be drawn.
    TInfoElabForm::ElaboraEventi();
    bool ricaricate = false;
    if (conRif > 0) {
        try {
            Transazione2.restart();
        } catch (const std::exception&) {
        }
        bool prosegui = true;
        if (eliminaCon) {
            // It starts at 0, which counts as failure: the clearing goes on only if the library
            // was called and the function returned something other than 0.
            int esito = 0;
            const int utente = ctx->GetNumUser();
            const int id = int(IdDDTCorrente.toLongLong());
            // The bytes are kept in a named variable so that the pointer given to the library
            // stays valid for the whole call.
            const QByteArray tipo = ModoCarico ? QByteArrayLiteral("DDTCAR") : QByteArrayLiteral("DDT");
            using FnAzzera = int (*)(int, int, const char*);
            prosegui = ChiamaElaborazione("AzzeraRigDdtRifOrd", QStringLiteral("l'azzeramento righe DDT con riferimento ordine"),
                                          [&](void* f) { esito = reinterpret_cast<FnAzzera>(f)(utente, id, tipo.constData()); },
                                          IdDDTCorrente) &&
                       esito != 0;
        }
        // The rows without a reference are deleted only after the order rows have gone through,
        // with the same RIFMOVORD condition used for the count. An error rolls back this deletion
        // and skips the reload.
        if (prosegui && eliminaSenza) {
            const QString sql = QStringLiteral("DELETE FROM ") + tabella +
                                QStringLiteral("\nWHERE\n  CODICEDOCUMENTO = :ID\n  AND\n  RIFMOVORD IS NULL");
            try {
                ctx->IBTransaction1.startIfNeeded();
                plat::Statement st(&ctx->IBDatabase1, &ctx->IBTransaction1);
                ImpostaIstruzione(st, sql, {{QStringLiteral("ID"), IdDDTCorrente.toLongLong()}});
                st.execute();
                ctx->IBTransaction1.commitRetaining();
            } catch (const std::exception& e) {
                try {
                    ctx->IBTransaction1.rollbackRetaining();
                } catch (const std::exception&) {
                }
                Errore(QStringLiteral("Errore interno durante l'azzeramento delle righe DDT senza riferimento ordine\r") + testo(e));
                prosegui = false;
            }
        }
        if (prosegui) {
            // The flag marks the rows as loading while the editor is refilled. It is cleared after
            // the branches, so a failed load does not leave it set.
            Stato.CaricamentoRighe = true;
            try {
                righe->Carica(IdDDTCorrente);
                ricaricate = true;
                FrameDDTTestoEdit1->PersonalizzaGridTesto(*GridTesto);
                FrameDDTTestoEdit1->SettaggioCliFor();
            } catch (const std::exception& e) {
                Errore(TestoErrore(QStringLiteral("Errore interno"), testo(e)));
            }
        }
    } else {
        // A new row in progress is cancelled before the table is emptied, so that no insertion
        // stays open on it.
        if (t.state() == plat::Dataset::Insert) t.cancel();
        t.emptyTable();
    }
    Stato.CaricamentoRighe = false;
    Stato.RigheModificate = true;
    // Rows reloaded from the archive (those kept) show their own total; an
    // emptied table shows none.
    if (!ricaricate) {
        FrameDDTTestoEdit1->LabelTotImp->setText(QStringLiteral("0"));
        FrameDDTTestoEdit1->ConteggiaEliminazione(true);
    }
    Riblocca();
}

void TDDTForm::NavigaNota(int verso)
{
    // Leaving the note goes through the normal closing. If that does not end on the list page, for
    // instance because a check was refused, the selection does not move.
    ChiudiRighe();
    if (NoteBook->currentIndex() != PaginaLista || ListaVuota()) return;
    const QString prima = IdDDTCorrente;
    try {
        switch (verso) {
        case 0: QueryLista.first(); break;
        case 1: QueryLista.prior(); break;
        case 2: QueryLista.next(); break;
        // The remaining rows are fetched first, so that last() lands on the real end of the list.
        // Any verso other than 0, 1 and 2 ends up here.
        default: QueryLista.fetchAll(); QueryLista.last(); break;
        }
    } catch (const std::exception& e) {
        Errore(TestoErrore(QStringLiteral("Errore interno"), testo(e)));
    }
    // The rows are opened again wherever the list now stands, even if it could not move, because
    // the closing above had left them.
    FrameDDTEdit1_1ButtonTestoClick();
    // The same id as before means that there was nowhere to go. Asking for the next note (2) on
    // the last one leaves the id unchanged, and the message at index 2 is shown.
    if (IdListaCorrente() != prima) return;
    static const char* const testi[] = {"Questo è già il primo record", "Questo è il primo record", "Questo è l'ultimo record",
                                        "Questo è già l'ultimo record"};
    Informazione(QString::fromUtf8(testi[std::clamp(verso, 0, 3)]));
}

} // namespace warf
