#include "documents/core/rows/RigheKit.h"

#include <QLineEdit>
#include <QSignalBlocker>
#include <algorithm>
#include <optional>

#include "documents/core/distinte/RipDistForm.h"
#include "documents/core/lert/ArticoliDecodificati.h"
#include "documents/core/lert/DMLert.h"
#include "documents/core/rows/ArticoloRiga.h"
#include "documents/core/rows/RigheDocumento.h"
#include "framework/context/TabXForm.h"
#include "framework/db/ErroreSql.h"
#include "platform/data/MemTable.h"
#include "platform/db/Statement.h"
#include "platform/format/Format.h"
#include "warehouse/data/DMWarf.h"
#include "warehouse/data/Prezzi.h"

namespace warf {

namespace {

using distinta::TCollegamentoRigaKit;
using distinta::TComponenteRigheKit;
using distinta::TKitInRiga;
using distinta::TModoRigheKit;
using distinta::TRigaEsplosa;
using distinta::TValoriRigaKit;

void scrivi(plat::Field* f, const std::optional<QVariant>& v)
{
    if (v && f) f->setValue(*v);
}

bool vuoto(const plat::Field* f) { return !f || f->isNull() || f->asString().trimmed().isEmpty(); }

// The columns the rows take, found once for all the rows (null when the
// kind has none); `quantita`: the kind's quantity column.
struct TColonneKit {
    explicit TColonneKit(plat::MemTable& t, const QString& quantita)
    {
        auto c = [&t](const char* n) { return t.findField(QString::fromLatin1(n)); };
        Codice = c("CODICEARTICOLO");
        Estensione = c("ESTENSIONECODICE");
        Descrizione = c("DESCRIZIONE");
        Udm = c("UDM");
        Quantita = t.findField(quantita);
        Prezzo = c("PREZZOUNITARIO");
        Sconto1 = c("SCONTO");
        Sconto2 = c("SCONTO2");
        Sconto3 = c("SCONTO3");
        CodIva = c("CODIVA");
        Provvigione = c("PERCPROVVIGIONE");
        Note = c("NOTE");
    }
    plat::Field *Codice, *Estensione, *Descrizione, *Udm, *Quantita, *Prezzo, *Sconto1, *Sconto2, *Sconto3, *CodIva,
        *Provvigione, *Note;
};

void scriviValori(const TColonneKit& c, const TValoriRigaKit& v, bool udmSeVuota)
{
    scrivi(c.Codice, v.Codice);
    scrivi(c.Estensione, v.Estensione);
    scrivi(c.Descrizione, v.Descrizione);
    if (!udmSeVuota || vuoto(c.Udm)) scrivi(c.Udm, v.Udm);
    if (v.Quantita && c.Quantita) c.Quantita->setValue(*v.Quantita);
    scrivi(c.Prezzo, v.Prezzo);
    scrivi(c.Sconto1, v.Sconto1);
    scrivi(c.Sconto2, v.Sconto2);
    scrivi(c.Sconto3, v.Sconto3);
    scrivi(c.CodIva, v.CodIva);
    scrivi(c.Provvigione, v.Provvigione);
    scrivi(c.Note, v.Note);
}

void inModifica(plat::MemTable& t)
{
    if (!t.isEditing()) t.edit();
}

const QString S(const char* s) { return QString::fromLatin1(s); }

bool acceso(const QString& v) { return v == QLatin1String("1"); }

QString testo(const plat::Statement& q, const char* c)
{
    const plat::Value f = q.fieldByName(QString::fromLatin1(c));
    return f.isNull() ? QString() : f.asString();
}

double numero(const plat::Statement& q, const char* c)
{
    const plat::Value f = q.fieldByName(QString::fromLatin1(c));
    return f.isNull() ? 0.0 : f.asFloat();
}

// The explosion's reads, each by a statement the editor's rows keep
// prepared from one explosion to the next, on the context's archive and
// main transaction (started when needed).
class TLettureKit {
public:
    TLettureKit(TRigheDocumento& righe, TTabXForm& ctx) : righe_(righe), ctx_(ctx) {}
    plat::Statement& operator()(const char* chiave)
    {
        std::shared_ptr<plat::Statement>& st = tenute_[QString::fromLatin1(chiave)];
        if (!st) st = righe_.IstruzionePreparata(QStringLiteral("EsplodiKit.") + QString::fromLatin1(chiave));
        if (st->database() != &ctx_.IBDatabase1) st->setDatabase(&ctx_.IBDatabase1);
        ctx_.IBTransaction1.startIfNeeded();
        st->setTransaction(&ctx_.IBTransaction1);
        return *st;
    }

private:
    TRigheDocumento& righe_;
    TTabXForm& ctx_;
    QHash<QString, std::shared_ptr<plat::Statement>> tenute_;
};

// A field's number: `seVuoto` when empty or not a number (the dialog
// checks its own fields before it returns a mode).
double numeroCampo(const QString& t, double seVuoto = 0)
{
    double v = 0;
    return plat::strToFloat(t.trimmed(), v) ? v : seVuoto;
}

// The bill rows of an article as stored, in row order. A bill stored with
// no extension reads as one stored with "0", as the count does, so a kit
// recognised by the count always explodes. With `anagrafica`, each row also
// brings its component's register unit and VAT code (the component's
// extension "0" taken as none), read by the same statement with one look-up
// of the component's first register row: the unit and the code come as one
// text, "1", the code ("V" and its digits, or "N" when null), "|" and the
// unit ("U" and the unit, or "N"); null when the component is not on file.
std::vector<TComponenteRigheKit> righeDistinta(plat::Statement& q, const QString& codice, const QString& estensione,
                                               bool anagrafica = false)
{
    // The register row of the component: its code, and its extension with
    // a missing one and exactly "0" taken as none.
    const QString registro =
        anagrafica ? S(", (SELECT FIRST 1 '1' || IIF(A.CODIVA IS NULL, 'N', 'V' || A.CODIVA) || '|' || "
                       "IIF(A.UDM IS NULL, 'N', 'U' || A.UDM) FROM ANAMAG A WHERE A.CODICE = D.CODICECOMPONENTE AND "
                       "COALESCE(A.ESTENSIONE, '') = IIF(D.ESTENSIONECODICECOMP IS NULL OR (D.ESTENSIONECODICECOMP = '0' "
                       "AND CHAR_LENGTH(D.ESTENSIONECODICECOMP) = 1), '', D.ESTENSIONECODICECOMP)) REGISTROCOMPONENTE")
                   : QString();
    ImpostaIstruzione(q,
                      S("SELECT D.CODICECOMPONENTE, COALESCE(D.ESTENSIONECODICECOMP, '0') ESTENSIONECODICECOMP, "
                        "D.DESCRIZIONECOMPONENTE, D.PREZZO, D.QUANTITACOMPONENTE, D.NOSTAMPAFT") +
                          registro +
                          S(" FROM DISTINT D WHERE D.CODICEARTICOLO = :CODICE AND COALESCE(D.ESTENSIONECODICE, '0') = "
                            ":ESTENSIONE ORDER BY D.NRIGA"),
                      {{S("CODICE"), codice}, {S("ESTENSIONE"), estensione}});
    q.execQuery();
    // The columns found once for all the rows.
    auto campo = [&q](const char* c) { return q.requiredFieldIndex(QString::fromLatin1(c)); };
    auto testoDi = [&q](int i) {
        const plat::Value f = q.field(i);
        return f.isNull() ? QString() : f.asString();
    };
    auto numeroDi = [&q](int i) {
        const plat::Value f = q.field(i);
        return f.isNull() ? 0.0 : f.asFloat();
    };
    const int codiceC = campo("CODICECOMPONENTE"), estensioneC = campo("ESTENSIONECODICECOMP"),
              descrizioneC = campo("DESCRIZIONECOMPONENTE"), prezzoC = campo("PREZZO"),
              quantitaC = campo("QUANTITACOMPONENTE"), noStampaC = campo("NOSTAMPAFT");
    const int registroC = anagrafica ? campo("REGISTROCOMPONENTE") : -1;
    std::vector<TComponenteRigheKit> righe;
    for (; !q.eof(); q.next()) {
        TComponenteRigheKit c;
        c.Codice = testoDi(codiceC);
        c.Estensione = testoDi(estensioneC);
        c.Descrizione = testoDi(descrizioneC);
        c.Prezzo = numeroDi(prezzoC);
        c.Quantita = numeroDi(quantitaC);
        c.NoStampaFt = numeroDi(noStampaC) == 1;
        if (anagrafica) {
            const plat::Value registro = q.field(registroC);
            c.InAnagrafica = !registro.isNull();
            if (c.InAnagrafica) {
                const QString r = registro.asString();
                const qsizetype barra = r.indexOf(QLatin1Char('|'));
                const QStringView iva = QStringView(r).mid(1, barra - 1), udm = QStringView(r).mid(barra + 1);
                c.CodIva = iva.startsWith(QLatin1Char('V')) ? QVariant(iva.mid(1).toInt()) : QVariant();
                c.Udm = udm.startsWith(QLatin1Char('U')) ? udm.mid(1).toString() : QString();
            }
        }
        righe.push_back(c);
    }
    q.close();
    return righe;
}

// Whether the article has a bill: one row of it is enough (a count would
// read them all).
bool haDistinta(plat::Statement& q, const QString& codice, const QString& estensione)
{
    ImpostaIstruzione(q,
                      S("SELECT FIRST 1 1 UNO FROM DISTINT WHERE CODICEARTICOLO = :CODICE "
                        "AND COALESCE(ESTENSIONECODICE, '0') = :ESTENSIONE"),
                      {{S("CODICE"), codice}, {S("ESTENSIONE"), estensione}});
    q.execQuery();
    const bool una = !q.eof();
    q.close();
    return una;
}

QString campoRiga(plat::MemTable& t, const char* c)
{
    const plat::Field* f = t.findField(QString::fromLatin1(c));
    return f && !f->isNull() ? f->asString() : QString();
}

// The ticked state, codes and quantities of the dialog's component table
// (modes 1 to 5).
std::vector<TComponenteRigheKit> componentiDialogo(plat::MemTable& m)
{
    std::vector<TComponenteRigheKit> componenti;
    for (m.first(); !m.eof(); m.next()) {
        TComponenteRigheKit c;
        c.Codice = m.fieldByName(S("CodiceComponente")).asString();
        c.Estensione = m.fieldByName(S("EstensioneCodiceComp")).asString();
        c.Descrizione = m.fieldByName(S("DescrizioneComponente")).asString();
        c.Quantita = m.fieldByName(S("QuantitaComponente")).asFloat();
        c.Selezionato = m.fieldByName(S("Sel")).asString() == QLatin1String("1");
        c.NoStampaFt = m.fieldByName(S("NoStampaFt")).asInteger() == 1;
        componenti.push_back(c);
    }
    return componenti;
}

// The bill's rows as the dialog read them (`m`), each with its register
// record, as righeDistinta reads them with their register record: the
// same rows and columns on the same transaction. False, and nothing given,
// when a component's extension is exactly "0": the dialog matched its
// register record with the extension "0", righeDistinta with none.
bool componentiDistintaDialogo(const plat::MemTable& m, std::vector<TComponenteRigheKit>& componenti)
{
    auto colonna = [&m](const char* c) { return m.fieldIndex(QString::fromLatin1(c)); };
    const int codice = colonna("CodiceComponente"), estensione = colonna("EstensioneCodiceComp"),
              descrizione = colonna("DescrizioneComponente"), prezzo = colonna("Prezzo"),
              quantita = colonna("QuantitaComponente"), noStampa = colonna("NoStampaFt"),
              anagrafica = colonna("InAnagrafica"), codIva = colonna("CodIvaAnagrafica"), udm = colonna("UdmAnagrafica");
    auto valore = [&m](int riga, int c) { return plat::Value{m.rowValue(riga, c), m.fieldDef(c).type}; };
    std::vector<TComponenteRigheKit> righe;
    const int n = m.recordCount();
    righe.reserve(size_t(n));
    for (int r = 0; r < n; ++r) {
        TComponenteRigheKit c;
        // A missing extension reads as "0", as righeDistinta reads it.
        const QString est = valore(r, estensione).asString();
        if (est == QLatin1String("0")) return false;
        c.Estensione = est.isNull() ? QStringLiteral("0") : est;
        c.Codice = valore(r, codice).asString();
        c.Descrizione = valore(r, descrizione).asString();
        c.Prezzo = valore(r, prezzo).asFloat();
        c.Quantita = valore(r, quantita).asFloat();
        c.NoStampaFt = valore(r, noStampa).asInteger() == 1;
        c.InAnagrafica = valore(r, anagrafica).asInteger() == 1;
        if (c.InAnagrafica) {
            const plat::Value iva = valore(r, codIva), unita = valore(r, udm);
            c.CodIva = iva.isNull() ? QVariant() : QVariant(iva.asInteger());
            c.Udm = unita.isNull() ? QString() : unita.asString();
        }
        righe.push_back(std::move(c));
    }
    componenti = std::move(righe);
    return true;
}

// Whether rows after the typed one are linked to their articles.
bool componentiCollegati(const std::vector<TRigaEsplosa>& righe)
{
    return std::any_of(righe.begin(), righe.end(), [](const TRigaEsplosa& r) {
        return !r.Corrente && r.Collegamento != TCollegamentoRigaKit::Nessuno;
    });
}

// The editor's fill given the articles decoded ahead for its own life,
// then the ones it had before.
class TDecodificatiInUso {
public:
    TDecodificatiInUso(TArticoloRiga* articolo, const TArticoliDecodificati* decodificati)
        : articolo_(articolo), prima_(articolo ? articolo->ArticoliDecodificati : nullptr)
    {
        if (articolo_) articolo_->ArticoliDecodificati = decodificati;
    }
    ~TDecodificatiInUso()
    {
        if (articolo_) articolo_->ArticoliDecodificati = prima_;
    }
    TDecodificatiInUso(const TDecodificatiInUso&) = delete;
    TDecodificatiInUso& operator=(const TDecodificatiInUso&) = delete;

private:
    TArticoloRiga* articolo_;
    const TArticoliDecodificati* prima_;
};

} // namespace

void ScriviRigheKit(const TScritturaRighe& s, const std::vector<TRigaEsplosa>& righe,
                    const TAgganciaPerCodice& agganciaPerCodice)
{
    plat::MemTable& t = s.Righe->TableTesto;
    const TColonneKit colonne(t, s.Righe->Impostazioni().ColonnaQuantita);
    const QSignalBlocker distacco(s.Codice);
    // The bound fields show the rows once, as the last is written: a field
    // shown again for every value of every row is most of the writing, and
    // nobody looks at the rows in between (the grid follows each row).
    plat::ControlsHeld unaVolta(t);
    for (const TRigaEsplosa& r : righe) {
        if (r.Corrente) {
            inModifica(t);
        } else {
            if (t.isEditing()) t.post();
            s.NuovaRiga();
            inModifica(t);
            if (r.PerNuovoInserimento) return;
        }
        scriviValori(colonne, r.Valori, r.UdmSeVuota);
        // The link shows its own message when it fails; the row is
        // completed all the same.
        if (r.Collegamento == TCollegamentoRigaKit::PerCodice && agganciaPerCodice)
            agganciaPerCodice(r.CodiceCollegamento, r.EstensioneCollegamento);
        else if (r.Collegamento == TCollegamentoRigaKit::Decodifica && s.DecodificaRigaArticolo)
            s.DecodificaRigaArticolo(r.CodiceCollegamento, r.EstensioneCollegamento);
        inModifica(t);
        scriviValori(colonne, r.DopoCollegamento, false);
        if (r.RicalcolaImporto && s.CalcolaImporto) s.CalcolaImporto();
        if (t.isEditing()) t.post();
        if (r.Elimina) s.Righe->EliminaRigaCorrente();
    }
}

TKitDaEditore KitDaCampi(TDataModuleLert* modulo, QWidget& genitore, const QString& impostazione,
                         const QLineEdit& codice, const QLineEdit& estensione, const QLineEdit& quantita,
                         const QLineEdit& dataDocumento, const QString& cliente, const QString& agente,
                         const QString& codIva)
{
    TKitDaEditore e;
    e.Modulo = modulo;
    e.Genitore = &genitore;
    e.ImpostazioneDisabilita = impostazione;
    e.Codice = codice.text();
    e.Estensione = estensione.text();
    e.Quantita = quantita.text();
    e.DataDocumento = dataDocumento.text();
    e.Cliente = cliente;
    e.Agente = agente;
    e.CodIvaDocumento = codIva;
    return e;
}

bool EsplodiKitRigaCorrente(const TKitDaEditore& e)
{
    TDataModuleLert* dm = e.Modulo;
    if (!dm || !dm->SlotContesto || !*dm->SlotContesto || !e.Scrittura.Righe) return false;
    if (!dm->AbilitaTagSpecialiDistinte) return false;
    if (!e.ImpostazioneDisabilita.isEmpty() && acceso(dm->ValoreTabX(e.ImpostazioneDisabilita, false))) return false;
    TTabXForm* ctx = *dm->SlotContesto;

    TKitInRiga k;
    k.CodiceDigitato = e.Codice;
    k.EstensioneDigitata = e.Estensione;
    if (k.CodiceDigitato.isEmpty()) return false;
    const QString est0 = k.EstensioneDigitata.isEmpty() ? S("0") : k.EstensioneDigitata;

    // The kit's record: its VAT code, and its price for the customer.
    TArticolo articolo;
    articolo.Codice = k.CodiceDigitato;
    articolo.Estensione = k.EstensioneDigitata;
    QString messaggio;
    dm->DecodificaArticolo(articolo, messaggio);
    k.CodIvaKit = articolo.CodIva;

    TLettureKit letture(*e.Scrittura.Righe, *ctx);
    plat::Statement& q = letture("Kit");
    ImpostaIstruzione(q,
                      S("SELECT DESCRIZIONE1, UDM, NOTE, PREZZOVENDITA, TIPOARTICOLO FROM ANAMAG WHERE CODICE = :CODICE "
                        "AND COALESCE(ESTENSIONE, '0') = :ESTENSIONE"),
                      {{S("CODICE"), k.CodiceDigitato}, {S("ESTENSIONE"), est0}});
    q.execQuery();
    const bool inAnagrafica = !q.eof();
    k.DescrizioneKit = inAnagrafica ? testo(q, "DESCRIZIONE1") : QString();
    k.UdmKit = inAnagrafica ? testo(q, "UDM") : QString();
    const QString noteKit = inAnagrafica ? testo(q, "NOTE") : QString();
    const double prezzoVendita = inAnagrafica ? numero(q, "PREZZOVENDITA") : 0.0;
    const QString tipo = inAnagrafica ? testo(q, "TIPOARTICOLO").trimmed() : QString();
    q.close();
    if (acceso(dm->ValoreTabX(S("CasiEsplDistArt"), false)) && tipo != QLatin1String("K")) return false;

    k.PrezzoKit = dm->ModuloMagazzino &&
                          dm->ModuloMagazzino->PrezzoArticolo(e.Cliente, e.DataDocumento, e.Quantita, e.Agente, articolo)
                      ? articolo.PrezzoVendita
                      : prezzoVendita;
    const double quantita = numeroCampo(e.Quantita, 1);
    if (!haDistinta(letture("Conta"), k.CodiceDigitato, est0)) return false;

    // Closed once its answer and its bill are taken, before the rows are
    // written: its widgets and rows are let go while they are still warm.
    std::optional<TRipDistForm> dialogo;
    dialogo.emplace(e.Genitore, ctx, k.CodiceDigitato, est0, e.Cliente);
    dialogo->EditCodiceArticolo->setText(k.CodiceDigitato);
    dialogo->EditEstensioneCodice->setText(est0);
    dialogo->EditQuantita->setText(plat::floatToStr(quantita));
    for (QLineEdit* d : {dialogo->EditSconto1, dialogo->EditSconto2, dialogo->EditSconto3}) d->clear();
    if (e.PreparaDialogo) e.PreparaDialogo(*dialogo, est0, quantita);
    dialogo->showModal();
    const TModoRigheKit modo = distinta::ModoRigheKitDaScelta(dialogo->Scelta);
    if (modo == TModoRigheKit::Annulla) return false;

    plat::MemTable& righe = e.Scrittura.Righe->TableTesto;
    k.CodiceRiga = campoRiga(righe, "CODICEARTICOLO");
    k.EstensioneRiga = campoRiga(righe, "ESTENSIONECODICE");
    k.CodIvaDocumento = e.CodIvaDocumento;
    k.Ripartizione = e.Ripartizione;
    k.EstensioneZeroNoScarico = e.EstensioneZeroNoScarico;
    k.SoloDistintaRipartita = e.SoloDistintaRipartita;
    k.Quantita = numeroCampo(dialogo->EditQuantita->text(), quantita);
    k.Sconto1 = numeroCampo(dialogo->EditSconto1->text());
    k.Sconto2 = numeroCampo(dialogo->EditSconto2->text());
    k.Sconto3 = numeroCampo(dialogo->EditSconto3->text());
    if (static_cast<int>(modo) >= 6) k.Provvigione = numeroCampo(dialogo->EditProvvigione->text());
    k.DescrStdArticoliComposti = dm->DescrStdArticoliComposti;
    k.CodCompNullo = dm->CodCompNulloInDistinta;
    k.EstCompNullo = dm->EstCompNulloInDistinta;

    std::vector<TComponenteRigheKit> componenti;
    bool sottoKit = false;
    // The bill whose components the rows take: the kit's, or its inner kit's.
    QString codiceDistinta = k.CodiceDigitato, estensioneDistinta = est0;
    const bool dallaDistinta = modo == TModoRigheKit::SoloDistinta ? k.SoloDistintaRipartita
                                                                    : static_cast<int>(modo) > 5;
    // The ticked components, or the kit's bill as the dialog read it on
    // the same transaction (unless the register record it matched may not
    // be the one the explosion matches): nothing more is asked of the
    // dialog.
    bool delDialogo = false;
    if (!dallaDistinta) {
        componenti = componentiDialogo(dialogo->MemTabDist);
        delDialogo = true;
    } else if (modo != TModoRigheKit::SenzaEsplosione) {
        delDialogo = componentiDistintaDialogo(dialogo->MemTabDist, componenti);
    }
    dialogo.reset();
    if (dallaDistinta && modo != TModoRigheKit::SenzaEsplosione) {
        if (!delDialogo) componenti = righeDistinta(letture("Distinta"), k.CodiceDigitato, est0, true);
        // A kit of one inner kit: the inner kit's own components, priced by
        // the band the kit's notes name.
        if (componenti.size() == 1 && haDistinta(letture("Conta"), componenti[0].Codice, componenti[0].Estensione)) {
            const TComponenteRigheKit interno = componenti[0];
            componenti = righeDistinta(letture("Distinta"), interno.Codice, interno.Estensione, true);
            sottoKit = true;
            codiceDistinta = interno.Codice;
            estensioneDistinta = interno.Estensione;
        }
        const QString fasciaKit = sottoKit ? distinta::FasciaRiferimento(noteKit) : QString();
        for (TComponenteRigheKit& c : componenti) {
            // "0" is how a bill stores a component without extension.
            if (c.Estensione == QLatin1String("0")) c.Estensione.clear();
            if (c.Codice.isEmpty()) continue;
            if (sottoKit && e.PrezzoFascia)
                c.PrezzoFascia = double(e.PrezzoFascia(fasciaKit, c.Codice, c.Estensione, plat::floatToStr(c.Quantita),
                                                       e.Agente));
        }
    }

    const std::vector<TRigaEsplosa> righeKit = distinta::EsplodiRigheKit(modo, k, componenti, sottoKit);
    // The components' articles, decoded for all the rows at once.
    TArticoliDecodificati decodificati;
    if (e.Articolo && componentiCollegati(righeKit)) {
        const std::shared_ptr<plat::Statement> st =
            e.Scrittura.Righe->IstruzionePreparata(S("EsplodiKit.Componenti"));
        DecodificaComponentiDistinta(*dm, *st, codiceDistinta, estensioneDistinta, decodificati);
    }
    const TDecodificatiInUso inUso(e.Articolo, decodificati.Articoli.isEmpty() ? nullptr : &decodificati);
    ScriviRigheKit(e.Scrittura, righeKit, e.AgganciaPerCodice);
    return true;
}

} // namespace warf
