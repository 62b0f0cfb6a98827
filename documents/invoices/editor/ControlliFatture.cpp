// The checks of an invoice: negative stock and the second unit when the
// rows are closed, the administration fee and the stamp mark before a view
// or a print. Each on the rules every document editor shares.
#include "documents/core/controlli/ControlliRigheDocumento.h"
#include "documents/core/editor/SpeseAmministrative.h"
#include "documents/core/lert/DMLert.h"
#include "documents/invoices/editor/FattureForm.h"
#include "framework/context/TabXForm.h"
#include "framework/db/AmbitoScrittura.h"
#include "framework/db/ErroreSql.h"
#include "framework/db/Schema.h"
#include "framework/ui/dialogs/Avvisi.h"
#include "framework/ui/register/Registro.h"
#include "platform/db/Statement.h"

namespace warf {

namespace {

QString testo(const std::exception& e) { return QString::fromUtf8(e.what()); }

TTabelleDocumento tabelle(const TFattureForm& f)
{
    return {f.TabellaTestata, f.TabellaRighe, QStringLiteral("CODICEFATTURA"), QStringLiteral("QUANTITA")};
}

// The negative-stock check of an invoice: an accompanying invoice moves
// the goods itself, only it is checked.
TPoliticaNegativita politicaNegativita(const TFattureForm& f)
{
    TPoliticaNegativita p;
    p.Tabelle = tabelle(f);
    p.SoloAccompagnatori = true;
    return p;
}

// An amount column of the list's current row (0 when empty).
double importo(plat::Query& lista, const char* colonna)
{
    const plat::Field* f = lista.findField(QString::fromLatin1(colonna));
    return f && !f->isNull() ? f->asFloat() : 0;
}

} // namespace

TNegativitaPreparata TFattureForm::ImpostazioneNegativita() { return PreparaNegativita(politicaNegativita(*this)); }

bool TFattureForm::VerificaNegativita(TNegativitaPreparata* preparata)
{
    if (IDDocumento.isEmpty()) return true;
    cellaModulo_ = ModuloDocumenti();
    return VerificaNegativitaDocumento(this, &cellaModulo_, Contesto()->IBDatabase1, politicaNegativita(*this),
                                       IDDocumento.toLongLong(), TModoVerificaNegativita::Domanda, preparata);
}

TSecondaUnita TFattureForm::ImpostazioneUDM2()
{
    if (IDDocumento.isEmpty()) return {};
    return ImpostazioneUDM2Documento(*ModuloDocumenti(), tabelle(*this));
}

bool TFattureForm::VerificaUDM2(TSecondaUnita* preparata)
{
    if (IDDocumento.isEmpty()) return true;
    return VerificaUDM2Documento(Contesto()->IBDatabase1, *ModuloDocumenti(), tabelle(*this), IDDocumento.toLongLong(),
                                 avvisoUDM2Dato_, preparata);
}

bool TFattureForm::CheckSpeseAmministrative()
{
    if (Acquisto || ListaVuota()) return false;
    IDDocumento = IdListaCorrente();
    const QString id = IDDocumento;
    TTabXForm* ctx = Contesto();
    TDataModuleLert* dm = ModuloDocumenti();
    TDocumentoSpese doc{QStringLiteral("FATTURE"), QStringLiteral("RIGHE"), QStringLiteral("CODICEFATTURA"),
                        QStringLiteral("QUANTITA"), QStringLiteral("TOTALEMERCE"),
                        // The totals in the fee row's own transaction: both
                        // are committed together or neither stays.
                        [dm, id, ctx](TAmbitoScrittura&) {
                            return dm->CalcolaImportiTotaliFatturaInTransazione(id, false, &ctx->IBTransaction1);
                        }};
    try {
        Transazione2.restart();
    } catch (const std::exception&) {
    }
    if (!warf::CheckSpeseAmministrative(*dm, ctx->IBDatabase1, ctx->IBTransaction1, doc, id.toLongLong())) return false;
    AggiornaLista(id);
    return true;
}

void TFattureForm::CheckBollo()
{
    if (ListaVuota()) return;
    const QString id = IdListaCorrente();
    if (importo(QueryLista, "ARTICOLO15A") <= 0 && importo(QueryLista, "ARTICOLO15B") <= 0)
        return;
    if (!CampoLista(QStringLiteral("BOLLO")).isEmpty()) return;
    TTabXForm* ctx = Contesto();
    try {
        TAmbitoScrittura ambito(ctx->IBDatabase1, ctx->IBTransaction1);
        // An existing stamp text is never replaced, whatever the list showed.
        ambito.Esegui(QStringLiteral("UPDATE ") + checkedIdentifier(TabellaTestata) +
                          QStringLiteral(" SET BOLLO='Bollo' WHERE ID = :ID AND COALESCE(BOLLO,'') = ''"),
                      {{QStringLiteral("ID"), id.toLongLong()}});
        ambito.Conferma();
    } catch (const ErroreScrittura& e) {
        Errore(QStringLiteral("Errore interno durante la valorizzazione automatica del bollo:\r") + e.testo());
    } catch (const std::exception& e) {
        Errore(QStringLiteral("Errore interno durante la valorizzazione automatica del bollo:\r") + testo(e));
    }
}

} // namespace warf
