#include "documents/transport_notes/rows/ColonneRigheDDT.h"

#include "documents/core/lert/DMLert.h"

namespace warf {

namespace {

TColonnaRiga colonna(const char* nome, const QString& titolo, unsigned inclusione = IncSempre)
{
    TColonnaRiga c;
    c.Nome = QString::fromLatin1(nome);
    c.Titolo = titolo;
    c.Inclusione = inclusione;
    return c;
}

TColonnaRiga testo(const char* nome, const QString& titolo)
{
    TColonnaRiga c = colonna(nome, titolo);
    c.Testo = true;
    return c;
}

TColonnaRiga interna(const char* nome, const QString& titolo)
{
    TColonnaRiga c = colonna(nome, titolo);
    c.SolaLettura = true;
    return c;
}

// A column the row amount is computed from.
TColonnaRiga fattore(const char* nome, const QString& titolo, bool ivato = false)
{
    TColonnaRiga c = colonna(nome, titolo);
    c.Ivato = ivato;
    c.Ricalcola = {QStringLiteral("IMPORTO")};
    return c;
}

TColonneRighe tabella()
{
    TColonnaRiga importo = colonna("IMPORTO", QStringLiteral("Importo"));
    importo.Ivato = true;
    return {
        interna("NRIGA", QStringLiteral("N.")),
        testo("CODICEARTICOLO", QStringLiteral("Codice Articolo")),
        testo("ESTENSIONECODICE", QStringLiteral("Est.")),
        testo("CODICEARTICOLOCLIFOR", QStringLiteral("Cod. Art. Cli./For.")),
        testo("DESCRIZIONE", QStringLiteral("Descrizione")),
        testo("UDM", QStringLiteral("UDM")),
        fattore("QUANTITAINCIFRE", QStringLiteral("Quantità")),
        fattore("PREZZOUNITARIO", QStringLiteral("Prezzo"), true),
        fattore("SCONTO", QStringLiteral("% Sc. 1")),
        fattore("SCONTO2", QStringLiteral("% Sc. 2")),
        fattore("SCONTO3", QStringLiteral("% Sc. 3")),
        importo,
        colonna("CODIVA", QStringLiteral("Cod. IVA")),
        colonna("PERCPROVVIGIONE", QStringLiteral("% Provv. agente")),
        colonna("AGENTE", QStringLiteral("Agente")),
        testo("NOTE", QStringLiteral("Note")),
        interna("RIFMOVORD", QStringLiteral("Rif.Mov.Ord")),
        colonna("SERIALE", QStringLiteral("Seriale")),
        colonna("UBICAZIONE", QStringLiteral("Ubicazione")),
        colonna("DATASCADENZA", QStringLiteral("Data scadenza")),
        colonna("NCOLLI", QStringLiteral("N° Colli"), IncSoloConColli),
        colonna("NUMERATA", QStringLiteral("Numerata")),
        colonna("GRUPPO", QStringLiteral("Gruppo"), IncSoloUscita),
        colonna("CAPOGRUPPO", QStringLiteral("Capogruppo"), IncSoloUscita),
        colonna("CODICECARTONE", QStringLiteral("Codice cartone")),
        colonna("SERIALECARTONE", QStringLiteral("Seriale cartone")),
        colonna("SERIALECARTONEASSEGNATO", QStringLiteral("Seriale cartone ass."), IncSoloUscita),
        colonna("SERIALECARTONEUSCITO", QStringLiteral("Seriale cartone uscito"), IncSoloUscita),
        colonna("SERIALEUSCITO", QStringLiteral("Seriale uscito"), IncSoloUscita),
    };
}

} // namespace

const TColonneRighe& TabellaColonneRigheDDT()
{
    static const TColonneRighe t = tabella();
    return t;
}

TColonneRighe ColonneRigheDDT(bool carico, bool includiColli)
{
    return ColonneIncluse(TabellaColonneRigheDDT(), carico, includiColli);
}

TSecondoCodice RegolaSecondoCodice(bool carico, bool secondoCodiceAbilitato, const QString& tipoCliForDoc)
{
    if (secondoCodiceAbilitato) return TSecondoCodice::Modificabile;
    if (carico || tipoCliForDoc == QLatin1String("F")) return TSecondoCodice::SolaLettura;
    return TSecondoCodice::Nascosto;
}

TImpostazioniRighe ImpostazioniRigheDDT(bool carico, bool includiColli, bool importiIvati, TDataModuleLert* modulo)
{
    TImpostazioniRighe imp;
    imp.TabellaTestata = carico ? QStringLiteral("DDTCAR") : QStringLiteral("DDT");
    imp.TabellaRighe = carico ? QStringLiteral("RIGHEDDTCAR") : QStringLiteral("RIGHEDDT");
    imp.Colonne = ColonneRigheDDT(carico, includiColli);
    imp.ImportiIvati = importiIvati;
    imp.Carico = carico;
    imp.RiportoNoteArticolo = carico ? QStringList{QStringLiteral("AbilitaRiportoNoteArtDCar"),
                                                   QStringLiteral("AbilitaRiportoNoteArtDCAR")}
                                     : QStringList{QStringLiteral("AbilitaRiportoNoteArtDDT")};
    if (modulo) {
        if (carico)
            imp.ImportoRiga = [modulo](long double p, long double q, long double s1, long double s2, long double s3) {
                return modulo->ImportoRigaDDTCar(p, q, s1, s2, s3);
            };
        else
            imp.ImportoRiga = [modulo](long double p, long double q, long double s1, long double s2, long double s3) {
                return modulo->ImportoRigaDDT(p, q, s1, s2, s3);
            };
    }
    return imp;
}

} // namespace warf
