/*
 * Backs the row editors' look-ups, each acting for the current row of the grid table. The two that
 * write follow one path: what the user picks or types becomes a field value, the row is put in
 * edit mode if it is not in it yet, and the field is set; the row stays in edit unless
 * ScontoDaImportoRiga is asked to post it. The other two answer yes or no and leave the table
 * alone.
 */
#include "documents/core/rows/RicercheRiga.h"

#include <QLineEdit>
#include <cmath>

#include "documents/core/lert/DMLert.h"
#include "documents/core/rows/RigheDocumento.h"
#include "documents/core/rows/SceltaRiga.h"
#include "documents/core/rows/StrumentiRiga.h"
#include "framework/context/TabXForm.h"
#include "framework/db/ErroreSql.h"
#include "framework/hooks/DataModuleAzinel.h"
#include "framework/search/RicercaDialoghi.h"
#include "framework/search/RichiestaRicerca.h"
#include "framework/ui/register/Registro.h"
#include "platform/data/MemTable.h"
#include "platform/db/Statement.h"
#include "platform/format/Format.h"
#include "platform/ui/Messages.h"

namespace warf {

namespace {

void avviso(QWidget* w, const QString& m) { plat::messageDlg(m, plat::MsgType::Warning, plat::mbOK, 0, w); }

// An empty text is stored as NULL, so a cleared code and a code not given read the same in the
// row.
QVariant testoONull(const QString& s) { return s.isEmpty() ? QVariant() : QVariant(s); }

void scriviCodIva(plat::MemTable& righe, const QString& codice)
{
    if (!righe.isEditing()) righe.edit();
    righe.fieldByName(QStringLiteral("CODIVA")).setValue(testoONull(codice));
}

} // namespace

bool ArticoloBloccato(bool bloccato, QWidget* genitore)
{
    if (!bloccato) return false;
    avviso(genitore, QStringLiteral("Non è possibile modificare l'articolo di una riga già memorizzata"));
    return true;
}

void ScegliCodIvaRiga(plat::MemTable& righe, TDataModuleLert& modulo, QLineEdit* campoIva, TTabXForm* contesto,
                      bool fuocoDopoEsterna)
{
    // The row enters edit before either search runs: closing the list leaves CODIVA as it was,
    // with the row still in edit.
    if (!righe.isEditing()) righe.edit();
    // The company's own VAT-code search, when its hook is on.
    TDataModuleAzinel* hook = modulo.ModuloAzinel;
    // The hook pointer may be null and is tested before its own switch is asked.
    if (modulo.ValoreTabX(QStringLiteral("ModoContabScad"), false) != QLatin1String("1") && hook &&
        hook->FunzioneEsternaAbilitata(hook->NumRicercaCodiciIva)) {
        const QString codice = hook->RicercaCodIvaEst(campoIva->text()).trimmed();
        if (fuocoDopoEsterna) campoIva->setFocus();
        scriviCodIva(righe, codice);
        return;
    }
    // The typed code only positions the list: it goes into the request as
    // an element's value, escaped by the request writer.
    TZynRicerca r;
    PreparaRicerca(r, QStringLiteral("CODIVA"), 202, 43, 44,
                   {{QStringLiteral("CODICE"), QStringLiteral("Codice")},
                    {QStringLiteral("ALIQUOTA"), QStringLiteral("Aliquota")},
                    {QStringLiteral("DESCRIZIONERIDOTTA"), QStringLiteral("Descr. Ridotta")},
                    {QStringLiteral("DESCRIZIONEESTESA"), QStringLiteral("Descr. Estesa")}},
                   QStringLiteral("CODICE"), QStringLiteral("CODICE"), campoIva->text());
    QString risposta;
    if (!EseguiRicerca(r, contesto ? contesto->NumUtente : 0, risposta)) return;
    campoIva->setFocus();
    // An empty answer empties the code.
    scriviCodIva(righe, risposta.trimmed());
}

void ScontoDaImportoRiga(plat::MemTable& righe, QWidget* genitore, const std::function<void()>& calcolaImporto,
                         bool conSegno, bool registra, const QString& colonnaQuantita)
{
    double prezzo = 0, quantita = 0;
    plat::strToFloat(CampoRigaCorrente(righe, "PREZZOUNITARIO"), prezzo);
    plat::strToFloat(CampoRigaCorrente(righe, colonnaQuantita.toLatin1().constData()), quantita);
    // A price of -5 passes with conSegno (5 is large enough) and stops the function without it; 0
    // stops it either way, as no discount can be worked out on a zero product.
    auto grande = [conSegno](double x) { return (conSegno ? std::abs(x) : x) >= 0.000001; };
    if (!grande(prezzo) || !grande(quantita)) return;
    QString risposta;
    if (!InputQuery(QStringLiteral("Importo con calcolo sconto"), QStringLiteral("Inserire importo scontato"), risposta,
                    genitore))
        return;
    double sconto = 0;
    if (!ScontoDaImporto(risposta, prezzo, quantita, sconto)) {
        avviso(genitore, QStringLiteral("Inserire un importo valido"));
        return;
    }
    // Edit mode starts only once the amount has proved valid, so a cancelled or wrong answer
    // leaves the row's state alone.
    if (!righe.isEditing()) righe.edit();
    righe.fieldByName(QStringLiteral("SCONTO")).setValue(sconto);
    // The amount shown follows the new discount at once.
    if (calcolaImporto) calcolaImporto();
    // The state is asked again because calcolaImporto is the caller's and may have ended the edit.
    if (registra && righe.isEditing()) righe.post();
}

bool ArticoloInAnagrafica(TRigheDocumento& righe, const QString& codice, const QString& estensione)
{
    plat::Transaction& tr = *righe.Transazione();
    tr.startIfNeeded();
    plat::Statement st(righe.Database(), &tr);
    // A comparison with NULL is not true in SQL, so COALESCE lets an article stored without
    // extension match an empty one. One row is enough to answer.
    ImpostaIstruzione(st,
                      QStringLiteral("SELECT FIRST 1 ID FROM ANAMAG WHERE CODICE = :CODICE AND COALESCE(ESTENSIONE, '') = "
                                     ":ESTENSIONE"),
                      {{QStringLiteral("CODICE"), codice}, {QStringLiteral("ESTENSIONE"), estensione}});
    st.execQuery();
    const bool trovato = !st.eof();
    // The cursor is closed here, while the transaction, started if it was not running, is left
    // open.
    st.close();
    return trovato;
}

} // namespace warf
