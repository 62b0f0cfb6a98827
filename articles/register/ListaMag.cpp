/*
 * Composes the SQL of the article list as text with named parameters, and provides the column
 * names, cell colour and window heading that go with it. Column names read from the catalogue pass
 * through one filter before they enter the text, while values travel beside it as parameters. The
 * list and the check on a single article share one join, so both see the same stock row. The
 * columns must therefore be read before the list is composed. Apart from two constant name lists,
 * nothing is kept between calls.
 */
#include "articles/register/ListaMag.h"

#include <QFile>

#include "framework/db/Schema.h"
#include "framework/ui/dialogs/Avvisi.h"
#include "platform/siblings/SiblingLibrary.h"
#include "warehouse/data/DMWarf.h"
#include "platform/db/Query.h"

namespace warf {

// These names and the two of CampiCostoProgMag are also written out in the query of
// TMagForm::CheckAspettoCampi102, so a change here must be made there too.
const QStringList& CampiCostoAnaMag()
{
    static const QStringList c = {QStringLiteral("PREZZOACQUISTONETTO"), QStringLiteral("PERCONERI"),
                                  QStringLiteral("NETTOPIUONERI"), QStringLiteral("PERCRICARICOVENDITA")};
    return c;
}

const QStringList& CampiCostoProgMag()
{
    static const QStringList c = {QStringLiteral("PREZZOMEDIO"), QStringLiteral("PREZZOMEDIOPONDERATO")};
    return c;
}

namespace {

QString lista(const QString& tabella, const QStringList& campi, const QStringList& esclusi)
{
    QStringList r;
    for (const QString& c : campi) {
        // Names go into the statement unquoted, so one that is not a plain identifier is dropped.
        // For ANAMAG, the names ID, A$B and CODICE give "ANAMAG.ID,ANAMAG.CODICE".
        if (c.contains(QLatin1Char('$')) || esclusi.contains(c) || !isPlainIdentifier(c)) continue;
        r << tabella + QLatin1Char('.') + c;
    }
    return r.join(QLatin1Char(','));
}

} // namespace

QString ListaCampiAnaMag(const QStringList& campi, bool modalita102)
{
    return lista(QStringLiteral("ANAMAG"), campi, modalita102 ? CampiCostoAnaMag() : QStringList());
}

QString ListaCampiProgMag(const QStringList& campi, bool modalita102)
{
    // ANAMAG already supplies ID, CODICE and ESTENSIONE. Taken from both tables they would come
    // back twice under one name, and the PROGMAG copy would be NULL for an article without a stock
    // row.
    QStringList esclusi = {QStringLiteral("GIACENZAINIZIALE"), QStringLiteral("PREZZOMEDIOINIZIALE"),
                           QStringLiteral("CODICE"), QStringLiteral("ESTENSIONE"), QStringLiteral("ID")};
    if (modalita102) esclusi << CampiCostoProgMag();
    return lista(QStringLiteral("PROGMAG"), campi, esclusi);
}

namespace {

// A warehouse or opening code as a bound number (NULL, matching nothing,
// when it is not one).
QVariant codiceNumerico(const QString& t)
{
    bool ok = false;
    const qlonglong n = t.trimmed().toLongLong(&ok);
    // " 12 " binds 12, while "A1" or an empty text binds NULL. The article is still listed then,
    // with its stock columns empty.
    return ok ? QVariant(n) : QVariant();
}

// ANAMAG with its stock row of the warehouse and opening (none when the
// article has no stock row there).
void unisciProgMag(QStringList& l, ParametriSql& parametri, const QString& magazzino, const QString& idApertura)
{
    // The warehouse and opening conditions belong to the ON clause: in the WHERE they would drop
    // the articles without a stock row. COALESCE lets a NULL extension match a NULL or empty one,
    // which a plain equality would not.
    l << QStringLiteral("FROM ANAMAG LEFT JOIN PROGMAG") << QStringLiteral("ON (ANAMAG.CODICE=PROGMAG.CODICE)")
      << QStringLiteral("AND(PROGMAG.MAGAZZINO=:MAGAZZINOCORRENTE)") << QStringLiteral("AND(PROGMAG.IDAPERTURA=:IDAPERTURACORRENTE)")
      << QStringLiteral("AND(COALESCE(ANAMAG.ESTENSIONE,'')=COALESCE(PROGMAG.ESTENSIONE,''))");
    parametri.emplace_back(QStringLiteral("MAGAZZINOCORRENTE"), codiceNumerico(magazzino));
    parametri.emplace_back(QStringLiteral("IDAPERTURACORRENTE"), codiceNumerico(idApertura));
}

} // namespace

TFrammentoSql ComponiPresenzaInGriglia(const QString& magazzino, const QString& idApertura, const TFrammentoSql& criteri,
                                       qint64 id)
{
    TFrammentoSql r;
    QStringList l{QStringLiteral("SELECT FIRST 1 ANAMAG.ID")};
    unisciProgMag(l, r.Parametri, magazzino, idApertura);
    l << QStringLiteral("WHERE (ANAMAG.ID=:IDARTICOLO)");
    r.Parametri.emplace_back(QStringLiteral("IDARTICOLO"), id);
    // The criteria follow a WHERE already begun, so their text must start with its own AND. The
    // standing filter and the service, fashion and inactive-article conditions of the list are not
    // tested here.
    if (!criteri.Testo.isEmpty()) l << criteri.Testo;
    r.Parametri.insert(r.Parametri.end(), criteri.Parametri.begin(), criteri.Parametri.end());
    r.Testo = l.join(QLatin1Char('\n'));
    return r;
}

TFrammentoSql ComponiSqlMag(const TStatoListaMag& s)
{
    TFrammentoSql r;
    QStringList l;
    const QString anamag = ListaCampiAnaMag(s.CampiAnaMag, s.Modalita102);
    const QString progmag = ListaCampiProgMag(s.CampiProgMag, s.Modalita102);
    // The fashion mode names ANAMAG2: it joins the table itself.
    const bool conAnaMag2 = s.Pag2AnaMag || s.RicercaComponenteFashion;
    l << QStringLiteral("SELECT");
    QString campi = anamag;
    if (!progmag.isEmpty()) campi += (campi.isEmpty() ? QString() : QStringLiteral(",")) + progmag;
    l << campi;
    if (s.Pag2AnaMag) {
        // Each classification is followed by a comma, the last one included, and the INFO columns
        // then close without one. The next piece starts with its own comma.
        QString c = QStringLiteral(",");
        for (int n = 7; n <= 16; ++n) c += QStringLiteral("ANAMAG2.CLASSIFICAZIONE%1,").arg(n);
        l << c;
        QStringList info;
        for (int n = 7; n <= 16; ++n) info << QStringLiteral("ANAMAG2.INFO%1").arg(n);
        l << info.join(QLatin1Char(','));
    }
    // The leading comma needs at least one column before it. Bill rows are matched with '0' for a
    // NULL extension, unlike the stock join, which uses the empty text. The count reaches
    // ColoreCodiceMag as distinta.
    l << QStringLiteral(",(SELECT COUNT(*) FROM DISTINT") << QStringLiteral("WHERE (DISTINT.CODICEARTICOLO=ANAMAG.CODICE)")
      << QStringLiteral("AND(DISTINT.ESTENSIONECODICE=COALESCE(ANAMAG.ESTENSIONE,'0'))") << QStringLiteral(") AS DISTINTA");
    unisciProgMag(l, r.Parametri, s.Magazzino, s.IDApertura);
    if (conAnaMag2) l << QStringLiteral("LEFT JOIN ANAMAG2 ON") << QStringLiteral("(ANAMAG.ID=ANAMAG2.ID)");
    // A condition true for every article, so that each optional one below can simply begin with
    // AND.
    l << QStringLiteral("WHERE (ANAMAG.ID IS NOT NULL)");
    const QString campoFiltro = s.CampoFiltro.trimmed().toUpper();
    if (s.FiltroAttivo && s.CampiAnaMag.contains(campoFiltro) && isPlainIdentifier(campoFiltro)) {
        // IS DISTINCT FROM keeps the rows whose column is NULL; with <> they would vanish along
        // with the filtered value.
        l << QStringLiteral("AND(ANAMAG.") + campoFiltro + QStringLiteral(" IS DISTINCT FROM :VALOREFILTRO)");
        r.Parametri.emplace_back(QStringLiteral("VALOREFILTRO"), s.ValoreFiltro);
    }
    if (s.NascondiNonAttivi) l << QStringLiteral("AND((ANAMAG.STATUS<>'1')OR(ANAMAG.STATUS IS NULL))");
    if (s.RicercaServizio) {
        l << QStringLiteral("AND(ANAMAG.TIPOARTICOLO='L')");
        // Without a person code the service articles of all customers and suppliers are listed.
        if (!s.CodicePersonaServizio.isEmpty()) {
            l << (s.TipoPersonaServizio == QStringLiteral("C") ? QStringLiteral("AND(ANAMAG.CLIENTE=:PERSONASERVIZIO)")
                                                               : QStringLiteral("AND(ANAMAG.FORNITORE=:PERSONASERVIZIO)"));
            r.Parametri.emplace_back(QStringLiteral("PERSONASERVIZIO"), s.CodicePersonaServizio);
        }
    }
    if (s.RicercaComponenteFashion) {
        l << QStringLiteral("AND(ANAMAG.TIPOARTICOLO='C')") << QStringLiteral("AND(ANAMAG2.CLASSIFICAZIONE7=:CLASS7FASHION)");
        r.Parametri.emplace_back(QStringLiteral("CLASS7FASHION"), s.Classificazione7Fashion);
    }
    if (s.Criteri) {
        if (!s.Criteri->Testo.isEmpty()) l << s.Criteri->Testo;
        r.Parametri.insert(r.Parametri.end(), s.Criteri->Parametri.begin(), s.Criteri->Parametri.end());
        // The summary is passed on even when the criteria add no condition.
        r.Riepilogo = s.Criteri->Riepilogo;
    }
    r.Testo = l.join(QLatin1Char('\n'));
    return r;
}

QStringList CampiTabella(plat::Database& db, plat::Transaction& tr, const QString& tabella)
{
    plat::Query q(&db, &tr);
    // Catalogue names are blank-padded, hence the trimming. The table name must be given as the
    // catalogue stores it; an unknown table gives an empty list, not an error.
    q.setSql(QStringLiteral("SELECT TRIM(RDB$FIELD_NAME) AS CAMPO FROM RDB$RELATION_FIELDS "
                            "WHERE RDB$RELATION_NAME = :T ORDER BY RDB$FIELD_POSITION"));
    q.setParam(QStringLiteral("T"), tabella);
    q.open();
    QStringList r;
    for (; !q.eof(); q.next()) r << q.fieldByName(QStringLiteral("CAMPO")).asString().trimmed();
    q.close();
    return r;
}

std::optional<QColor> ColoreCodiceMag(const QString& tipo, qint64 distinta)
{
    // Tested before the type, so bill rows win: type "C" with distinta 2 is lime, not yellow.
    if (distinta > 0) return QColor(0, 255, 0);
    const QString t = tipo.trimmed().toUpper();
    if (t == QStringLiteral("C")) return QColor(255, 255, 0);
    if (t == QStringLiteral("F") || t == QStringLiteral("K")) return QColor(0, 255, 255);
    if (t == QStringLiteral("S")) return QColor(0xFF, 0xB5, 0x6A);
    if (t == QStringLiteral("L")) return QColor(0xFF, 0xD5, 0xEA);
    return std::nullopt;
}

void IntestazioneRegistroArticoli(TFinestraModulo& finestra, TDataModuleWarf* dm)
{
    // The warehouse checked and its description read by one statement.
    QString messaggio, descrizione;
    // A failed check only warns; the heading is still composed and the window goes on opening.
    if (!dm->VerificaMagazzinoCorrente(messaggio, &descrizione)) Avviso(messaggio);
    const QString icona = plat::programFolder() + QStringLiteral("Grafica/VELMOMAG.ICO");
    if (QFile::exists(icona)) finestra.setIconFile(icona);
    finestra.ImpostaTitolo(QStringLiteral("Anagrafica magazzino"));
    // The warehouse is appended to the caption just set, so ImpostaTitolo has to run first.
    finestra.setCaption(finestra.caption() + QStringLiteral(" - Magazzino: ") + dm->MagazzinoCorrente + QStringLiteral(" (") +
                        descrizione + QStringLiteral(")"));
}

} // namespace warf
