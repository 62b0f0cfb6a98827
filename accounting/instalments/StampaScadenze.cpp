/*
 * Prints the instalments of the selected query by way of temporary session rows in EDITASCA.
 * StampaScadenze checks the selection and the lock, fills the session and passes its number to
 * IntScad_StampaScadenze, which reads the settings once and lets either StampaTotali or
 * StampaElenco fill the TStZynStampa that Esegui then runs. Both builders share the SQL fragments
 * importo and kRighe, so sign and filter agree between the layouts. The session has to be filled
 * before a builder runs and is cleared only after printing has returned or thrown.
 */
#include "accounting/instalments/StampaScadenze.h"

#include <QApplication>
#include <cmath>
#include <memory>

#include "accounting/instalments/DMScadPag.h"
#include "accounting/instalments/EsportaRiba.h"
#include "accounting/instalments/IntScadForm.h"
#include "accounting/instalments/SegnalazioniScadForm.h"
#include "accounting/instalments/SessioneScadenze.h"
#include "framework/context/TabXForm.h"
#include "framework/db/TransazioneBreve.h"
#include "framework/print/StZynStampa.h"
#include "framework/ui/dialogs/Avvisi.h"
#include "framework/ui/dialogs/ComunicazioneForm.h"
#include "framework/util/Orologio.h"
#include "platform/db/Query.h"
#include "platform/db/Statement.h"
#include "platform/files/Files.h"
#include "platform/ui/HandlerGuard.h"

namespace warf {

namespace {

// Width of one printed name line; RAGSOC1 and RAGSOC2 in kCampiElenco are declared with the same
// 32, so change them together.
constexpr int kColonneRagSoc = 32;
// Type codes for the fields declared with Aggiungi. Only kTesto fields carry a size; the others
// are declared with 0.
constexpr std::uint8_t kTesto = 1, kIntero = 3, kNumero = 6, kData = 9;

// A line may end after one of these. DividiRagioneSociale keeps the break character on the line it
// closes, so a hyphen or full stop is not lost.
bool fineParola(QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('-') || c == QLatin1Char('.'); }
// Blanks only: these may be dropped at the start of the second line, whereas a hyphen or full stop
// there belongs to the name and stays.
bool spazio(QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char('\t'); }

// Every line end (CR LF, CR, LF) one blank.
QString suUnaRiga(QString testo)
{
    // The pair has to go first; replaced one by one, its two characters would leave two blanks.
    testo.replace(QLatin1String("\r\n"), QLatin1String(" "));
    testo.replace(QLatin1Char('\r'), QLatin1Char(' '));
    testo.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return testo;
}

// Rounds to two decimals, halves away from zero: 0.125 gives 0.13 and -0.125 gives -0.13. It also
// removes the binary residue that sums of doubles pick up.
double centesimi(double importo) { return std::round(importo * 100.0) / 100.0; }

// Empty text, letters or a decimal such as "12,5" fail the conversion and give predefinito. "0"
// and negative numbers are accepted as they are, so the caller has to check the range.
int numeroODefault(const QString& testo, int predefinito)
{
    bool ok = false;
    const int n = testo.trimmed().toInt(&ok);
    return ok ? n : predefinito;
}

// The amount of a session row as printed: credit notes negative when the
// header subtracts them.
QString importo(const TParametriStampaScadenze& p, const QString& alias)
{
    // The alias is empty or a table prefix with its dot, such as "A.", and arg puts it in all
    // three places. A null TIPODOC does not match and keeps its sign. With the flag on, an invoice
    // of 200 and a credit note of 50 add up to 150.
    return p.NoteCreditoDetr ? QStringLiteral("CASE WHEN %1TIPODOC = 1 THEN -%1IMPORTORATA ELSE %1IMPORTORATA END").arg(alias)
                             : alias + QStringLiteral("IMPORTORATA");
}

// Null, 0 and negative group codes pass, positive ones are left out. Without the COALESCE a null
// would make the comparison unknown and the row would drop out of the print.
const QString kRighe = QStringLiteral("COALESCE(%1CODICEINTRAGGRUPP, 0) <= 0");

// The constants every layout has.
void costantiComuni(const TParametriStampaScadenze& p, TStZynStampa& stampa)
{
    stampa.Costanti.AggiungiTesto(QStringLiteral("TITOLO"), 40, p.Titolo);
    stampa.Costanti.AggiungiData(QStringLiteral("DATASTAMPA"), p.DataStampa);
    stampa.Costanti.AggiungiIntero(QStringLiteral("RIPORTADATA"), p.RiportaData ? 1 : 0);
}

// The row fields of the list layouts.
struct CampoRiga {
    // Also the column alias in the SELECT of StampaElenco, except for the computed RAGSOC1 and
    // RAGSOC2, so a field has to be renamed in both places.
    const char* nome;
    std::uint8_t tipo;
    std::int16_t dimensione;
};
// StampaElenco declares these fields before it creates a row and then sets them by name; a field
// it sets must therefore be listed here.
const CampoRiga kCampiElenco[] = {
    {"DATASCADENZA", kData, 0},        {"NRIGA", kIntero, 0},           {"RAGSOC", kTesto, 64},
    {"RAGSOC1", kTesto, 32},           {"RAGSOC2", kTesto, 32},         {"PI", kTesto, 11},
    {"PIESTERA", kTesto, 30},          {"CF", kTesto, 16},              {"INDIRIZZO", kTesto, 64},
    {"CITTA", kTesto, 32},             {"CAP", kTesto, 10},             {"PROVINCIA", kTesto, 2},
    {"CODICEPAESE", kTesto, 4},        {"NAZIONE", kTesto, 32},         {"DESCRIZIONEBANCA", kTesto, 55},
    {"CODICEBANCAABI", kTesto, 5},     {"CODICESPORTELLOCAB", kTesto, 5}, {"CIN", kTesto, 1},
    {"NCONTOCORRENTE", kTesto, 12},    {"CODICEIBAN", kTesto, 27},      {"DATADOCUMENTO", kData, 0},
    {"NUMERODOCUMENTO", kTesto, 15},   {"IMPORTORATA", kNumero, 0},     {"TIPOPAGAMENTO", kTesto, 10},
    {"TIPODOC", kTesto, 2},            {"NOTE", kTesto, 64},
};

// The address columns the alternative payer replaces.
const char* const kIndirizzo[] = {"RAGSOC", "INDIRIZZO", "CAP", "CITTA", "PROVINCIA", "NAZIONE", "CODICEPAESE"};

QString erroreInterno(const QString& operazione)
{
    // The current exception exists only while it is being handled, so this must be called from
    // inside a catch block.
    return QStringLiteral("Errore interno durante ") + operazione + QStringLiteral(":\r") +
           plat::exceptionText(std::current_exception());
}

} // namespace

// Here da is the start of the current piece and a the index of its last character, or -1 while no
// break is found. Each round tries a blank after the full line, then a break within it, then one
// beyond it. An empty name skips the loop, and value() gives two empty lines.
void DividiRagioneSociale(const QString& nome, QString& primaRiga, QString& secondaRiga)
{
    QStringList righe;
    const int n = int(nome.size());
    int da = 0;
    while (da < n && righe.size() < 2) {
        if (n - da <= kColonneRagSoc) {
            righe << nome.mid(da);
            break;
        }
        // The last break within the line (never its first character), or
        // a blank just after a full line.
        int a = -1;
        // Index da + 32 exists because more than 32 characters are left. The blank found here is
        // taken into the piece, which then holds 33 characters.
        if (spazio(nome.at(da + kColonneRagSoc))) {
            a = da + kColonneRagSoc;
        } else {
            // Searching backwards fits as many words as possible. If the last break is a hyphen at
            // index 20, the first line holds characters 0 to 20 and the second starts at 21.
            for (int i = da + kColonneRagSoc - 1; i > da && a < 0; --i)
                if (fineParola(nome.at(i))) a = i;
        }
        // A word longer than the line: up to the first break after it.
        for (int i = da + kColonneRagSoc; a < 0 && i < n; ++i)
            if (fineParola(nome.at(i))) a = i;
        // No break up to the end of the name: the rest stays in one piece, even beyond 32
        // characters.
        if (a < 0) {
            righe << nome.mid(da);
            break;
        }
        righe << nome.mid(da, a - da + 1);
        da = a + 1;
        while (da < n && spazio(nome.at(da))) ++da;
    }
    primaRiga = righe.value(0);
    secondaRiga = righe.value(1);
}

int RighePerPaginaScadenze(const QString& righe, const QString& offset, int tipoReport)
{
    int n = numeroODefault(righe, 15);
    if (tipoReport == 2 || tipoReport == 4) n -= numeroODefault(offset, 4);
    // StampaElenco would never advance its cursor with pages of 0 rows, and its outer loop would
    // not end. For type 2, "20" and "4" give 16, while "3" and "4" give -1 and so 1.
    return n < 1 ? 1 : n;
}

QDate TParametriStampaScadenze::Data(const QDate& dataTestata, const QString& tipoData)
{
    // Case and outer blanks do not matter; with another text in the setting, a valid header date
    // stands.
    const bool odierna = tipoData.trimmed().compare(QLatin1String("Odierna"), Qt::CaseInsensitive) == 0;
    return dataTestata.isValid() && !odierna ? dataTestata : DataOdierna();
}

TParametriStampaScadenze TParametriStampaScadenze::Leggi(TIntScadForm& form)
{
    TTabXForm& ctx = *form.Contesto();
    plat::Query& t = form.IntScad_Query;
    const auto tabx = [&ctx](const char* nome) { return ctx.ValoreTabX(QLatin1String(nome), false); };
    const auto acceso = [&](const char* nome) { return tabx(nome).trimmed() == QLatin1String("1"); };
    TParametriStampaScadenze p;
    p.Tipo = form.TipoScadenze;
    p.Titolo = t.fieldByName(QStringLiteral("TITOLO")).asString();
    p.DataStampa = Data(t.fieldByName(QStringLiteral("DATASTAMPA")).asDate(), tabx("IntScadSt_TipoData"));
    const int tipo = int(t.fieldByName(QStringLiteral("TIPOREPORT")).asInt64());
    // A type outside 1 to 4 becomes the plain list. This comes before RighePerPagina, which is
    // computed from the corrected type.
    p.TipoReport = tipo >= 1 && tipo <= 4 ? tipo : 1;
    p.NoteCreditoDetr = t.fieldByName(QStringLiteral("NOTECREDITODETR")).asInt64() != 0;
    p.RighePerPagina =
        RighePerPaginaScadenze(tabx("IntScadSt_RighePerPag"), tabx("IntScadSt_OffsetRighePerPag"), p.TipoReport);
    p.RiportaData = acceso("IntScadSt_RiportaData");
    p.RiportaTotaleParz = acceso("IntScadSt_RiportaTotaleParz");
    p.RiportaTotale = acceso("IntScadSt_RiportaTotale");
    p.Alternativo = form.TipoScadenze == 0 && acceso("AbilitaCodPersAlternativo");
    p.BinDir = ctx.GetV(QStringLiteral("BinDir"));
    p.TabTempDir = ctx.GetV(QStringLiteral("TabTempDir"));
    return p;
}

QString ReportStampaScadenze(const TParametriStampaScadenze& p)
{
    const char* file = p.TipoReport == 2   ? "ScadenzeNote.LST"
                       : p.TipoReport == 3 ? "ScadenzeTotali.LST"
                       : p.TipoReport == 4 ? "ScadenzeBonifici.LST"
                                           : "Scadenze.LST";
    return plat::withTrailingSeparator(p.BinDir) + QStringLiteral("Report/") + QLatin1String(file);
}

void StampaTotali(TTabXForm& ctx, qint64 sessione, const TParametriStampaScadenze& p, TStZynStampa& stampa)
{
    TransazioneLettura tr(&ctx.IBDatabase1);
    plat::Query q(&ctx.IBDatabase1, tr.get());
    // Rows without a due date are summed into one group of their own.
    ImpostaIstruzione(q,
                      QStringLiteral("SELECT DATASCADENZA, SUM(%1) AS IMPORTO FROM EDITASCA WHERE CODICESESSIONE = "
                                     ":SESSIONE AND %2 GROUP BY DATASCADENZA ORDER BY DATASCADENZA")
                          .arg(importo(p, QString()), kRighe.arg(QString())),
                      {{QStringLiteral("SESSIONE"), sessione}});
    q.open();
    // The query serves twice while it is open: for DatiRighe, where StampaElenco puts its field
    // declarations, and for the rows of the single header.
    stampa.DatiRighe.CaricaDaQuery(q);
    stampa.NuovaTestata().Righe().CaricaDaQuery(q);
    q.close();
    costantiComuni(p, stampa);
}

void StampaElenco(TTabXForm& ctx, qint64 sessione, const TParametriStampaScadenze& p, TStZynStampa& stampa)
{
    // Every type but 1 is treated as customers. This decides which master is joined as B and
    // whether the ALTERNATIVO_ columns are in the result at all.
    const bool clienti = p.Tipo != 1;
    QString sql = QStringLiteral(
        "SELECT A.DATASCADENZA, A.NRIGA, B.RAGSOC, B.CF, B.PI, B.PIESTERA, B.INDIRIZZO, B.CITTA, B.CAP, B.PROVINCIA, "
        "B.CODICEPAESE, B.NAZIONE, A.DESCRIZIONEBANCA, A.CODICEBANCAABI, A.CODICESPORTELLOCAB, A.CIN, A.CODICEIBAN, "
        "A.NCONTOCORRENTE, A.DATADOCUMENTO, A.NUMERODOCUMENTO, %1 AS IMPORTORATA, D.DESCRIZIONE AS TIPOPAGAMENTO, "
        "CASE WHEN A.TIPODOC = 1 THEN 'NC' ELSE 'FT' END AS TIPODOC, A.NOTE")
                      .arg(importo(p, QStringLiteral("A.")));
    if (clienti)
        sql += QStringLiteral(", A.CODICEPERSONAALTERNATIVO, C.CODICE AS ALTERNATIVO_CODICE, C.RAGSOC AS ALTERNATIVO_RAGSOC, "
                              "C.INDIRIZZO AS ALTERNATIVO_INDIRIZZO, C.CAP AS ALTERNATIVO_CAP, C.CITTA AS ALTERNATIVO_CITTA, "
                              "C.PROVINCIA AS ALTERNATIVO_PROVINCIA, C.NAZIONE AS ALTERNATIVO_NAZIONE, "
                              "C.CODICEPAESE AS ALTERNATIVO_CODICEPAESE");
    // The inner join also keeps a row without a party in the master out of the totals. An unknown
    // payment type only gives a null description, thanks to the left join.
    sql += QStringLiteral(" FROM EDITASCA A JOIN %1 B ON B.CODICE = A.CODICEPERSONA LEFT JOIN TIPIPAG D ON D.CODICE = "
                          "A.TIPOPAGAMENTO")
               .arg(clienti ? QStringLiteral("CLIENTI") : QStringLiteral("FORNITO"));
    if (clienti) sql += QStringLiteral(" LEFT JOIN CLIENTI C ON C.CODICE = A.CODICEPERSONAALTERNATIVO");
    sql += QStringLiteral(" WHERE A.CODICESESSIONE = :SESSIONE AND %1 ORDER BY A.NRIGA").arg(kRighe.arg(QStringLiteral("A.")));

    stampa.DatiTestata.Aggiungi(QStringLiteral("IMPORTOPAGINA"), kNumero, 0);
    for (const CampoRiga& c : kCampiElenco) stampa.DatiRighe.Aggiungi(QLatin1String(c.nome), c.tipo, c.dimensione);

    TransazioneLettura tr(&ctx.IBDatabase1);
    plat::Statement s(&ctx.IBDatabase1, tr.get());
    ImpostaIstruzione(s, sql, {{QStringLiteral("SESSIONE"), sessione}});
    s.execQuery();
    const auto testo = [&s](const QString& nome) { return s.fieldByName(nome).asString(); };
    double totale = 0;
    int numero = 0;
    // A page is opened only while a row is left: 30 rows at 15 a page give two pages, 31 give
    // three, and an empty session gives none and a grand total of 0.
    while (!s.eof()) {
        TStZynTestata& pagina = stampa.NuovaTestata();
        double totalePagina = 0;
        for (int n = 0; n < p.RighePerPagina && !s.eof(); ++n, s.next()) {
            TStZynRiga& r = *stampa.NuovaRiga();
            const auto imposta = [&r](const char* nome, const QString& valore) { r.Dato(QLatin1String(nome))->ImpostaTesto(valore); };
            if (!s.fieldByName(QStringLiteral("DATASCADENZA")).isNull())
                r.Dato(QStringLiteral("DATASCADENZA"))->ImpostaData(s.fieldByName(QStringLiteral("DATASCADENZA")).asDate());
            // Counts the printed rows from 1 and on across pages. The session's NRIGA only sets
            // the order, since filtered rows would leave gaps in it.
            r.Dato(QStringLiteral("NRIGA"))->ImpostaIntero(++numero);
            // The customer test comes first because the supplier SELECT lacks the ALTERNATIVO_
            // columns. A code not found in CLIENTI leaves ALTERNATIVO_CODICE null, and the party's
            // own address is used.
            const bool alternativo = clienti && p.Alternativo &&
                                     !testo(QStringLiteral("CODICEPERSONAALTERNATIVO")).trimmed().isEmpty() &&
                                     !s.fieldByName(QStringLiteral("ALTERNATIVO_CODICE")).isNull();
            // The seven columns switch together, so one party's name is not mixed with another's
            // address. Tax codes and bank data are not replaced.
            for (const char* c : kIndirizzo)
                imposta(c, testo(alternativo ? QStringLiteral("ALTERNATIVO_") + QLatin1String(c) : QLatin1String(c)));
            QString prima, seconda;
            // Splits the name just set in the row, so the two lines follow the alternative payer
            // when there is one.
            DividiRagioneSociale(r.Dato(QStringLiteral("RAGSOC"))->Testo(), prima, seconda);
            imposta("RAGSOC1", prima);
            imposta("RAGSOC2", seconda);
            for (const char* c : {"PI", "PIESTERA", "CF", "DESCRIZIONEBANCA", "CODICEBANCAABI", "CODICESPORTELLOCAB", "CIN",
                                  "NCONTOCORRENTE", "CODICEIBAN", "NUMERODOCUMENTO", "TIPOPAGAMENTO", "TIPODOC"})
                imposta(c, testo(QLatin1String(c)));
            if (!s.fieldByName(QStringLiteral("DATADOCUMENTO")).isNull())
                r.Dato(QStringLiteral("DATADOCUMENTO"))->ImpostaData(s.fieldByName(QStringLiteral("DATADOCUMENTO")).asDate());
            const double rata = s.fieldByName(QStringLiteral("IMPORTORATA")).asFloat();
            r.Dato(QStringLiteral("IMPORTORATA"))->ImpostaNumero(rata);
            imposta("NOTE", suUnaRiga(testo(QStringLiteral("NOTE"))));
            totalePagina += rata;
        }
        // Rounded before it is added on, so the grand total agrees with the sum of the printed
        // page totals.
        totalePagina = centesimi(totalePagina);
        pagina.Dato(QStringLiteral("IMPORTOPAGINA"))->ImpostaNumero(totalePagina);
        totale += totalePagina;
    }
    s.close();

    costantiComuni(p, stampa);
    stampa.Costanti.AggiungiNumero(QStringLiteral("IMPORTOTOTALE"), centesimi(totale));
    stampa.Costanti.AggiungiIntero(QStringLiteral("RIPORTATOTALEPARZ"), p.RiportaTotaleParz ? 1 : 0);
    stampa.Costanti.AggiungiIntero(QStringLiteral("RIPORTATOTALE"), p.RiportaTotale ? 1 : 0);
}

void IntScad_VerificaDatiStampa(TDataModuleScadPagF** modulo, qint64 sessione, QWidget* owner)
{
    MostraErroriBanche(modulo, sessione, EffettiSessioneRiba(*(*modulo)->Contesto(), sessione), owner);
}

void IntScad_StampaScadenze(TIntScadForm& form, qint64 sessione)
{
    const TParametriStampaScadenze p = TParametriStampaScadenze::Leggi(form);
    TStZynStampa stampa;
    stampa.Parametri.Report = ReportStampaScadenze(p);
    stampa.Parametri.Modalita = 1;
    stampa.Parametri.DirectoryTemp = p.TabTempDir;
    stampa.Parametri.MostraPrintDialog = false;
    stampa.Parametri.MostraProgressBar = true;
    stampa.Parametri.TitoloStampa = QStringLiteral("Stampa interrogazione scadenze");
    stampa.Azione = 1;
    if (p.TipoReport == 3)
        StampaTotali(*form.Contesto(), sessione, p, stampa);
    else
        StampaElenco(*form.Contesto(), sessione, p, stampa);
    stampa.Esegui();
}

void StampaScadenze(TIntScadForm& form)
{
    if (!form.TestataSelezionata()) {
        Avviso(QStringLiteral("Nessuna interrogazione selezionata"));
        return;
    }
    // The header may not be in use elsewhere; its lock is only tried.
    const QString testata = form.IntScad_Query.fieldByName(QStringLiteral("ID")).asString();
    if (!form.BloccaTestata(testata, true)) {
        Avviso(QStringLiteral("Attenzione: l'interrogazione selezionata è in uso da parte di un altro utente o è stata "
                              "eliminata"));
        return;
    }
    form.BloccaTestata(testata, false);
    const TComposizione composizione = form.ComposizioneCorrente();
    // Counting first means that no session is opened for a query without results.
    if (form.EditaSca_ConteggioInterrogazione(true) == 0) {
        Avviso(form.ModoStorico
                   ? QStringLiteral("Non sono state trovati dettagli per questa storicizzazione")
                   : QStringLiteral("Non sono state trovate scadenze con i criteri impostati nell'interrogazione corrente"));
        return;
    }

    TSessioneScadenze sessioni(*form.ModuloScadenze, form.TipoScadenze);
    auto comunicazione = std::make_unique<TComunicazioneForm>(&form, QStringLiteral("Caricamento scadenze"), false);
    comunicazione->show();
    // Lets Qt paint the window before the loading below keeps the event loop waiting.
    QApplication::processEvents();
    // 0 means that no session was opened. The number is set as soon as NuovaSessione returns, so
    // the clearing at the end still runs when Azzera or Inizializza throws.
    qint64 sessione = 0;
    bool pronta = false;
    try {
        sessione = sessioni.NuovaSessione();
        sessioni.Azzera(sessione);
        sessioni.Inizializza(sessione, composizione.Sql(), composizione.Parametri, form.ModoStorico);
        pronta = true;
    } catch (...) {
        comunicazione->hide();
        Errore(erroreInterno(QStringLiteral("la preparazione della stampa")));
    }
    if (pronta) {
        comunicazione->hide();
        // Check and print share one handler: if the bank check throws, nothing is printed. The
        // exception ends here, so control still reaches the clearing below.
        try {
            if (form.TipoScadenze == 0) IntScad_VerificaDatiStampa(&form.ModuloScadenze, sessione, &form);
            IntScad_StampaScadenze(form, sessione);
        } catch (...) {
            Errore(QStringLiteral("Errore durante la stampa:\r") + plat::exceptionText(std::current_exception()));
        }
    }
    if (sessione != 0) {
        try {
            sessioni.Azzera(sessione);
        } catch (...) {
            Errore(erroreInterno(QStringLiteral("l'azzeramento della sessione di editazione scadenze")));
        }
    }
}

void CollegaStampaScadenze(TIntScadForm& form)
{
    // The stored lambda works on the form it is handed and keeps no reference to the one given
    // here. What StampaScadenze does not catch itself, such as an error in the lock or the count,
    // is left to runGuarded.
    form.Stampa = [](TIntScadForm& f) { plat::runGuarded([&f] { StampaScadenze(f); }, &f); };
}

} // namespace warf
