// The document editors' constructors of the location list: the document's
// warehouse is the one of its line, the opening the current one when that
// warehouse is the current warehouse (else its newest opening) and, for
// picking, the quantity to share out is the document's quantity of the
// article over its rows.
#include <QHash>

#include "articles/commands/UbicazioniArticolo.h"
#include "documents/core/lert/DMLert.h"
#include "framework/context/TabXForm.h"
#include "framework/db/ErroreSql.h"
#include "warehouse/data/DMWarf.h"

namespace warf {

namespace {

// Names a row table, the column with the key of its document and the column to add up. The three
// become part of the SQL text and cannot be bound as parameters, so they have to be fixed
// literals.
struct RigheDocumento {
    const char* tabella;
    const char* chiave;
    const char* quantita;
};

// The rows of each header table the list is opened for; any other name
// reads no rows (it never reaches a statement).
const QHash<QString, RigheDocumento>& righeDocumento()
{
    // Built on first use and kept until the program ends, so an iterator into it stays valid
    // across calls. The keys are upper case and the lookup is exact, so the caller has to convert
    // the name first.
    static const QHash<QString, RigheDocumento> r = {
        {QStringLiteral("DDT"), {"RIGHEDDT", "CODICEDOCUMENTO", "QUANTITAINCIFRE"}},
        {QStringLiteral("DDTCAR"), {"RIGHEDDTCAR", "CODICEDOCUMENTO", "QUANTITAINCIFRE"}},
        {QStringLiteral("ORDC"), {"RIGHEORDC", "CODICEDOCUMENTO", "QUANTITAINCIFRE"}},
        {QStringLiteral("FATTURE"), {"RIGHE", "CODICEFATTURA", "QUANTITA"}},
        {QStringLiteral("FATTURECAR"), {"RIGHEFATTURECAR", "CODICEFATTURA", "QUANTITA"}},
    };
    return r;
}

// Adds up one article over the rows of a document: two rows of 3 and 4 give 7. A table that is not
// listed, or an id that is not a whole number, gives 0 before the database is touched.
double quantitaDocumento(TDataModuleLert* dm, const QString& tabella, const QString& id, const QString& codice,
                         const QString& estensione)
{
    const auto it = righeDocumento().find(tabella.trimmed().toUpper());
    bool ok = false;
    const qint64 n = id.trimmed().toLongLong(&ok);
    if (it == righeDocumento().end() || !ok) return 0;
    TTabXForm* ctx = dm->Contesto();
    ctx->IBTransaction1.startIfNeeded();
    plat::Query q(&ctx->IBDatabase1, &ctx->IBTransaction1);
    // The names come from the fixed list, the values are bound. A NULL extension counts as '', so
    // the article without one must be asked for with an empty text; "0" would not find those rows.
    ImpostaIstruzione(q,
                      QStringLiteral("SELECT COALESCE(SUM(%1),0) FROM %2 WHERE %3=:ID AND CODICEARTICOLO=:CODICE "
                                     "AND COALESCE(ESTENSIONECODICE,'')=:ESTENSIONE")
                          .arg(QLatin1String(it->quantita), QLatin1String(it->tabella), QLatin1String(it->chiave)),
                      {{QStringLiteral("ID"), n}, {QStringLiteral("CODICE"), codice}, {QStringLiteral("ESTENSIONE"), estensione}});
    q.open();
    // The sum has no column name of its own and is read by position. COALESCE turns the NULL of a
    // document without matching rows into 0.
    return q.eof() ? 0 : q.field(0)->asFloat();
}

} // namespace

// Collects what the list must know about the document and then builds the form from it; the two
// functions below go through here. The caller owns the returned form.
std::unique_ptr<TListaUbicazioniForm> TListaUbicazioniForm::CreateDocBase(QWidget* owner, TDataModuleLert* dm,
                                                                          const QString& codice, const QString& estensione,
                                                                          const QString& modalita,
                                                                          const QString& idDocumento,
                                                                          const QString& testoPick, const QString& tabella)
{
    TDataModuleWarf* mag = dm->ModuloMagazzino;
    TDocumentoUbicazioni doc;
    doc.Modalita = modalita;
    doc.IdDocumento = idDocumento;
    doc.TabellaTestata = tabella;
    doc.TestoPick = testoPick;
    // Has to come first: it fills doc.Magazzino, on which the choice of the opening in the next
    // statement depends.
    dm->MagazzinoLinea(QString(), tabella, idDocumento, doc.Magazzino);
    doc.Apertura = doc.Magazzino == mag->MagazzinoCorrente ? mag->IDAperturaCorrente : dm->AperturaMagazzino(doc.Magazzino);
    // The comparison is exact. In any other mode no sum is read and QuantitaNecessaria keeps its
    // initial value.
    if (modalita == QStringLiteral("OPERATIVA"))
        doc.QuantitaNecessaria = quantitaDocumento(dm, tabella, idDocumento, codice, estensione);
    return std::make_unique<TListaUbicazioniForm>(owner, mag, codice, estensione, doc);
}

std::unique_ptr<TListaUbicazioniForm> TListaUbicazioniForm::CreateDoc(QWidget* owner, TDataModuleLert* dm,
                                                                      const QString& codice, const QString& estensione,
                                                                      const QString& modalita, const QString& idDocumento,
                                                                      const QString& tabella)
{
    // The empty text stands for the pick text, which this variant does not have.
    return CreateDocBase(owner, dm, codice, estensione, modalita, idDocumento, QString(), tabella);
}

std::unique_ptr<TListaUbicazioniForm> TListaUbicazioniForm::CreateDocPrelievo(
    QWidget* owner, TDataModuleLert* dm, const QString& codice, const QString& estensione, const QString& modalita,
    const QString& idDocumento, const QString& testoPick, const QString& tabella, const QString& tipoUbicazione)
{
    auto w = CreateDocBase(owner, dm, codice, estensione, modalita, idDocumento, testoPick, tabella);
    // Positioning acts on the finished form, so it follows the construction.
    w->Posiziona(tipoUbicazione);
    return w;
}

} // namespace warf
