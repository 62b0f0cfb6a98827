// Serial numbers of the company, virtual serials of document rows, and the
// label of a serial printed as a raw job on a label printer.
#include <QClipboard>
#include <QFileInfo>
#include <QGuiApplication>

#include "documents/core/lert/DMLert.h"
#include "framework/context/TabXForm.h"
#include "framework/db/StrutturaDB.h"
#include "framework/db/TransazioneBreve.h"
#include "framework/print/label/StampaTermica.h"
#include "platform/db/Statement.h"
#include "platform/format/Format.h"
#include "platform/print/RawPrinter.h"

namespace warf {

namespace {

// Text that is not a whole number, empty text included, yields `predefinito`; blanks around the
// number are ignored.
int interoODefault(const QString& testo, int predefinito)
{
    bool ok = false;
    const int n = testo.trimmed().toInt(&ok);
    return ok ? n : predefinito;
}

// The template's lines, each ended by CR LF (a last line without its end
// gets one too).
QString righeCrLf(const QString& modello)
{
    QString t = modello;
    // CR LF is reduced to LF before the lone CRs are, otherwise each CR LF would count as two line
    // ends.
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    if (t.isEmpty()) return t;
    // One closing LF is dropped, because split would return an empty piece after it and the result
    // would gain a blank line: "A\nB\n" must give "A\r\nB\r\n". Blank lines before the last LF are
    // kept.
    if (t.endsWith(QLatin1Char('\n'))) t.chop(1);
    QString r;
    for (const QString& riga : t.split(QLatin1Char('\n'))) r += riga + QStringLiteral("\r\n");
    return r;
}

} // namespace

// A batch of one, returned both as the result and in `seriale`. The output is cleared before the
// prefix is read, so the two arguments must not be the same string.
QString TDataModuleLert::GeneraSeriale(const QString& prefisso, QString& seriale)
{
    seriale.clear();
    seriale = GeneraSeriali(prefisso, 1).value(0);
    return seriale;
}

// Reserves the whole block with a single step of the generator and counts back from the value
// returned: with `quanti` 3 and a returned 12, the serials carry 10, 11 and 12. Firebird
// generators are not undone by a rollback, so an abandoned batch leaves a gap and its numbers are
// not handed out again.
QStringList TDataModuleLert::GeneraSeriali(const QString& prefisso, int quanti)
{
    QStringList serie;
    // Must come before the generator is touched: a step of 0 would reserve nothing and a negative
    // one would move the counter back.
    if (quanti <= 0) return serie;
    const int cifre = interoODefault(ValoreTabX(QStringLiteral("CifreSeriali"), false), 0);
    QString davanti;
    // Mode 1 takes the prefix from the settings and ignores the caller's, mode 2 takes the
    // caller's untrimmed; any other value, or text that is not a number, means no prefix.
    switch (interoODefault(ValoreTabX(QStringLiteral("TipoPrefissoSeriale"), false), 0)) {
    case 1: davanti = ValoreTabX(QStringLiteral("Prefisso_Seriale"), false).trimmed(); break;
    case 2: davanti = prefisso; break;
    default: break;
    }
    // A missing generator raises: no serial without its counter.
    TTabXForm* ctx = Contesto();
    // The context's shared transaction is started if needed and left open on return.
    ctx->IBTransaction1.startIfNeeded();
    plat::Statement st(&ctx->IBDatabase1, &ctx->IBTransaction1);
    st.setSql(QStringLiteral("SELECT GEN_ID(SERIALE_COUNTER, %1) FROM RDB$DATABASE").arg(quanti));
    st.execQuery();
    const qint64 ultimo = st.field(0).asInt64();
    st.close();
    for (qint64 v = ultimo - quanti + 1; v <= ultimo; ++v) serie << davanti + FormattaConZeri(v, cifre);
    return serie;
}

// Draws the next number first and composes the text afterwards. An article not found in ANAMAG
// therefore gives an empty serial although the counter has already moved on.
QString TDataModuleLert::GeneraSerialeVirtuale(const QString& articolo, const QString& estensione,
                                               const QString& linea, QString& seriale)
{
    seriale.clear();
    TTabXForm* ctx = Contesto();
    const QString generatore = QStringLiteral("SERIALIVIRTUALI");
    qint64 valore = 0;
    try {
        valore = ValoreGenID(generatore, ctx->IBDatabase1, 1);
    } catch (const std::exception&) {
        // Only a missing generator is dealt with here; when it exists the failure had another
        // cause and goes on to the caller.
        if (EsisteGeneratore(generatore, ctx->IBDatabase1)) throw;
        try {
            EseguiInTransazione(ctx->IBDatabase1, [&](plat::Statement& s) {
                s.setSql(QStringLiteral("CREATE SEQUENCE ") + generatore);
                s.execute();
            });
        } catch (const std::exception&) {
            // Another user may have created it in the meantime.
            if (!EsisteGeneratore(generatore, ctx->IBDatabase1)) throw;
        }
        valore = ValoreGenID(generatore, ctx->IBDatabase1, 1);
    }
    QString numero = FormattaConZeri(valore, 7);

    if (ValoreTabX(QStringLiteral("TipoBarcode"), false) == QLatin1String("BAG")) {
        // Article "AB12" gives "B0XXAB12XXXXXXXX" followed by the number. Padding does not
        // shorten, so an article longer than 10 characters makes a longer serial. Extension and
        // line play no part in this form.
        seriale = QStringLiteral("B0XX") + articolo.leftJustified(10, QLatin1Char('X')) + QStringLiteral("XX") + numero;
        return seriale;
    }
    // The line decides the first digit of the number, overwriting the one from the counter:
    // 0000042 becomes 1000042 for a line in the second list. A line in both lists gets 0, and one
    // in neither keeps the number as drawn.
    if (ValoreTabX(QStringLiteral("PersNumSerieBarcode"), false) == QLatin1String("1") && !linea.isEmpty()) {
        if (ValoreMTabX(QStringLiteral("LineeRiassPersNumSerieBarcode"), false).contains(linea))
            numero[0] = QLatin1Char('0');
        else if (ValoreMTabX(QStringLiteral("LineeLanciPersNumSerieBarcode"), false).contains(linea))
            numero[0] = QLatin1Char('1');
    }

    // The article is read in a transaction of its own, so the context's shared one is not
    // involved. The "+ 0" in the sort keeps Firebird from using an index on ID for it; the lowest
    // ID still comes first.
    auto tr = AvviaTransazione(ctx->IBDatabase1, {});
    plat::Statement s(&ctx->IBDatabase1, tr.get());
    // An article without extension holds NULL there: the empty extension
    // finds it.
    s.setSql(QStringLiteral("SELECT FIRST 1 CLASSIFICAZIONE1, CLASSIFICAZIONE2, CLASSIFICAZIONE3, CLASSIFICAZIONE4 "
                            "FROM ANAMAG WHERE CODICE = :CODICE AND COALESCE(ESTENSIONE, '') = :ESTENSIONE ORDER BY ID + 0"));
    s.setParam(QStringLiteral("CODICE"), articolo);
    s.setParam(QStringLiteral("ESTENSIONE"), estensione);
    s.execQuery();
    // Classifications A, B, C, D with extension 42 and number 0000007 give "ABCD0420000007".
    if (!s.eof())
        seriale = s.field(0).asString() + s.field(1).asString() + s.field(2).asString() + s.field(3).asString()
                  + QLatin1Char('0') + estensione + numero;
    s.close();
    tr->commit();
    return seriale;
}

// Reads the serial with its article and lot, then checks template and printer, then fills and
// sends the label. Problems found on the way are thrown as ErroreDocumento in that order, so an
// unknown serial is reported before a missing template.
void TDataModuleLert::StampaSeriale(const QString& seriale, const QString& stampante, bool copiaSuClipboard,
                                    bool conLotto)
{
    // Must be declared before `appunti`, which refers to it: locals are destroyed in reverse
    // order, so the destructor still finds the string alive, also when an exception leaves the
    // method.
    QString testo;
    // The clipboard gets the filled text (empty when the failure came
    // before filling) whatever the outcome.
    struct Appunti {
        bool attivi;
        const QString& testo;
        ~Appunti()
        {
            if (attivi)
                if (QClipboard* c = QGuiApplication::clipboard()) c->setText(testo);
        }
    } appunti{copiaSuClipboard, testo};

    TTabXForm* ctx = Contesto();
    QString articolo, estensione, descrizione, creazione, lotto, scadenza;
    {
        // This block ends the transaction before any file or printer work, so a slow printer does
        // not hold it open.
        auto tr = AvviaTransazione(ctx->IBDatabase1, {});
        plat::Statement s(&ctx->IBDatabase1, tr.get());
        s.setSql(QStringLiteral(
            "SELECT FIRST 1 S.CODICEARTICOLO, S.ESTENSIONE, S.DATACREAZIONE, L.CODICELOTTO, L.DATASCADENZA, "
            "(SELECT FIRST 1 A.DESCRIZIONE1 FROM ANAMAG A WHERE A.CODICE = S.CODICEARTICOLO "
            "AND COALESCE(A.ESTENSIONE, '') = COALESCE(S.ESTENSIONE, '') ORDER BY A.ID + 0) "
            "FROM SERIALI S LEFT JOIN LOTTI L ON L.ID = S.IDLOTTO WHERE S.SERIALE = :SERIALE"));
        s.setParam(QStringLiteral("SERIALE"), seriale);
        s.execQuery();
        const bool trovato = !s.eof();
        if (trovato) {
            articolo = s.field(0).asString();
            estensione = s.field(1).asString();
            creazione = s.field(2).isNull() ? QString() : plat::dateToStr(s.field(2).asDate());
            lotto = s.field(3).asString();
            scadenza = s.field(4).isNull() ? QString() : plat::dateToStr(s.field(4).asDate());
            descrizione = s.field(5).asString();
        }
        s.close();
        tr->commit();
        // Thrown after the close and the commit, so a serial that is not found also ends the read
        // normally.
        if (!trovato) throw ErroreDocumento(QStringLiteral("Seriale \"%1\" non trovato").arg(seriale));
    }

    const QString modello = PercorsoModelloEtichettaIn(ctx->GetV(QStringLiteral("BinDir")),
                                                       QStringLiteral("Seriale-lotto.txt"));
    if (!QFileInfo(modello).isFile())
        throw ErroreDocumento(QStringLiteral("File report\r\"") + modello + QStringLiteral("\"\rnon trovato"));
    if (stampante.isEmpty()) throw ErroreDocumento(QStringLiteral("Manca l'impostazione della stampante"));

    // The job goes to the queue the device text names first; the user's
    // default printer stays as it is.
    const QString coda = plat::print::findPrinter(stampante.section(QLatin1Char(','), 0, 0).trimmed());
    if (coda.isEmpty() || !plat::print::isRawCapable(coda))
        throw ErroreDocumento(QStringLiteral("La stampante selezionata\r") + stampante
                              + QStringLiteral("\rnon supporta i comandi Escape"));

    TStampaTermica termica;
    termica.CaricaModello(modello);
    // Line ends are settled on the template before any value goes in, so those inside a value are
    // left as they are.
    termica.Modello = righeCrLf(termica.Modello);
    termica.Ripristina();
    // Without `conLotto` the lot tags are still replaced, by empty text, so that their names do
    // not end up on the label.
    const std::pair<const char*, QString> tag[] = {
        {"<ARTICOLO>", articolo},
        {"<ESTENSIONE>", estensione},
        {"<DESCRIZIONE>", descrizione},
        {"<SERIALE>", seriale},
        {"<DATACREAZIONE>", creazione},
        {"<LOTTO>", conLotto ? lotto : QString()},
        {"<DATASCADENZA>", conLotto ? scadenza : QString()},
    };
    for (const auto& [nome, valore] : tag) termica.Sostituisci(QString::fromLatin1(nome), valore);
    // Copied before sending, so the clipboard has the filled text even when the printer refuses
    // the job.
    testo = termica.Testo;
    termica.Stampante = coda;
    QString errore;
    if (!termica.Stampa(errore)) throw ErroreDocumento(errore);
}

} // namespace warf
