#include "documents/transport_notes/rows/DicitureDDT.h"

#include <QSet>

#include "articles/bom/TagDistintaDescrizione.h"
#include "articles/data/TagNoteArticolo.h"
#include "documents/core/lert/DMLert.h"
#include "documents/core/rows/RigheDocumento.h"
#include "documents/transport_notes/rows/FrameDDTTestoEdit.h"
#include "framework/context/TabXForm.h"
#include "framework/db/AmbitoScrittura.h"
#include "framework/db/TransazioneBreve.h"
#include "framework/ui/dialogs/Avvisi.h"
#include "platform/db/Query.h"
#include "platform/ui/Messages.h"

namespace warf {

namespace {

QString S(const char* s) { return QString::fromUtf8(s); }

QString testo(plat::Query& q, const char* c)
{
    plat::Field& f = q.fieldByName(QString::fromLatin1(c));
    return f.isNull() ? QString() : f.asString();
}

struct TComponenteNumerato {
    QString Codice;
    int NRiga = 0;
};

std::vector<TComponenteNumerato> componenti(plat::Query& q, const QString& codice, const QString& estensione)
{
    ImpostaIstruzione(q,
                      S("SELECT NRIGA, CODICECOMPONENTE, ESTENSIONECODICECOMP FROM DISTINT WHERE CODICEARTICOLO = :CODICE "
                        "AND COALESCE(ESTENSIONECODICE, '0') = :ESTENSIONE ORDER BY NRIGA"),
                      {{S("CODICE"), codice}, {S("ESTENSIONE"), estensione.isEmpty() ? S("0") : estensione}});
    q.open();
    std::vector<TComponenteNumerato> r;
    for (; !q.eof(); q.next()) r.push_back({testo(q, "CODICECOMPONENTE"), q.fieldByName(S("NRIGA")).asInteger()});
    q.close();
    return r;
}

// The lines of a multi-line setting, empty when the setting is.
QStringList linee(TDataModuleLert& dm, const char* nome)
{
    QString t = dm.ValoreMTabX(QString::fromLatin1(nome), false);
    if (t.isEmpty()) t = dm.ValoreTabX(QString::fromLatin1(nome), false);
    t.replace(S("\r\n"), S("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    if (t.trimmed().isEmpty()) return {};
    QStringList r = t.split(QLatin1Char('\n'));
    while (!r.isEmpty() && r.last().trimmed().isEmpty()) r.removeLast();
    return r;
}

bool omaggio(double prezzo) { return prezzo >= 0.009 && prezzo <= 0.0101; }

} // namespace

std::vector<TDicituraComponente> DicitureDaSostituire(plat::Database& db, plat::Transaction& tr,
                                                     const QString& tabellaRighe, const QString& idNota,
                                                     bool distintaMultipla)
{
    // The rows table comes from the editor's own constants only.
    if (tabellaRighe != QLatin1String("RIGHEDDT") && tabellaRighe != QLatin1String("RIGHEDDTCAR")) return {};
    tr.startIfNeeded();
    plat::Query righe(&db, &tr), q(&db, &tr);
    ImpostaIstruzione(righe,
                      S("SELECT NRIGA, DESCRIZIONE FROM ") + tabellaRighe +
                          S(" WHERE CODICEDOCUMENTO = :ID ORDER BY NRIGA"),
                      {{S("ID"), idNota}});
    righe.open();
    std::vector<std::pair<int, QString>> stato;
    for (; !righe.eof(); righe.next()) stato.push_back({righe.fieldByName(S("NRIGA")).asInteger(), testo(righe, "DESCRIZIONE")});
    righe.close();

    std::vector<TDicituraComponente> lista;
    for (const auto& [nriga, descrizione] : stato) {
        if (!descrizione.contains(S("<**"))) continue;
        const QString codice = descrizione.mid(3, 15).trimmed();
        const QString estensione = descrizione.mid(19, 3).trimmed();
        ImpostaIstruzione(q,
                          S("SELECT NOTE FROM ANAMAG WHERE CODICE = :CODICE AND COALESCE(ESTENSIONE, '') = :ESTENSIONE"),
                          {{S("CODICE"), codice}, {S("ESTENSIONE"), estensione}});
        q.open();
        const QString note = q.eof() ? QString() : testo(q, "NOTE");
        q.close();
        if (!note.contains(tagarticolo::TagDescAltComp)) continue;
        std::vector<TComponenteNumerato> comp = componenti(q, codice, estensione);
        if (comp.size() == 1 && distintaMultipla) {
            ImpostaIstruzione(q,
                              S("SELECT ESTENSIONECODICECOMP FROM DISTINT WHERE CODICEARTICOLO = :CODICE "
                                "AND COALESCE(ESTENSIONECODICE, '0') = :ESTENSIONE AND NRIGA = :NRIGA"),
                              {{S("CODICE"), codice},
                               {S("ESTENSIONE"), estensione.isEmpty() ? S("0") : estensione},
                               {S("NRIGA"), comp[0].NRiga}});
            q.open();
            const QString estComp = q.eof() ? QString() : testo(q, "ESTENSIONECODICECOMP").trimmed();
            q.close();
            std::vector<TComponenteNumerato> interni = componenti(q, comp[0].Codice, estComp);
            if (!interni.empty()) comp = std::move(interni);
        }
        for (const tagarticolo::DescAltComp& b : tagarticolo::BlocchiDescAltComp(note)) {
            for (const TComponenteNumerato& c : comp)
                if (c.Codice == b.Componente) {
                    lista.push_back({nriga + c.NRiga, b.Dicitura});
                    break;
                }
        }
    }
    // What the rows already show needs no replacing.
    std::vector<TDicituraComponente> restanti;
    for (const TDicituraComponente& d : lista) {
        bool gia = false;
        for (const auto& [nriga, descrizione] : stato) gia = gia || (nriga == d.NRiga && descrizione == d.Descrizione);
        if (!gia) restanti.push_back(d);
    }
    return restanti;
}

void AssegnaNomenclatureAlternative(const TNotaDiciture& n)
{
    auto messaggio = [&n](const QString& t, plat::MsgType tipo, int pulsanti = plat::mbOK,
                          TPredefinito predefinito = TPredefinito::Si) {
        return plat::messageDlg(t, tipo, pulsanti, BottonePredefinito(predefinito), n.Genitore);
    };
    if (n.IdNota.isEmpty()) {
        messaggio(S("Premere Nuovo per inserire un nuovo record"), plat::MsgType::Information);
        return;
    }
    if (n.Scaricato.trimmed() != QLatin1String("0") && !n.Scaricato.trimmed().isEmpty()) {
        messaggio(n.Carico ? S("Il documento corrente è già stato caricato. Impossibile modificarlo")
                           : S("Il documento corrente è già stato scaricato. Impossibile modificarlo"),
                  plat::MsgType::Warning);
        return;
    }
    if (n.InModifica && n.Blocca && !n.Blocca()) {
        messaggio(S("Attenzione: il documento corrente è in uso da un'altro utente"), plat::MsgType::Warning);
        return;
    }
    TDataModuleLert& dm = *n.Modulo;
    TTabXForm* ctx = dm.Contesto();
    const QString tabella = n.Carico ? S("RIGHEDDTCAR") : S("RIGHEDDT");
    // A short read-committed transaction of its own: it sees the rows as
    // the editor last saved them and writes without waiting on others.
    TransazioneLettura tr(&ctx->IBDatabase1);
    std::vector<TDicituraComponente> lista;
    try {
        lista = DicitureDaSostituire(ctx->IBDatabase1, *tr.get(), tabella, n.IdNota,
                                     dm.ValoreTabX(S("AbilitaDistMul"), false) == QLatin1String("1"));
    } catch (const std::exception& e) {
        messaggio(S("Errore interno durante la lettura delle righe del documento:\n") + QString::fromUtf8(e.what()),
                  plat::MsgType::Error);
        return;
    }
    if (lista.empty()) {
        messaggio(S("Non sono state rilevate sostituzioni da effettuare"), plat::MsgType::Information);
        return;
    }
    if (messaggio(S("Individuate ") + QString::number(lista.size()) + S(" diciture ") + S("da sostituire: procedere?"),
                  plat::MsgType::Confirmation, plat::mbYesNo, TPredefinito::No) != plat::mrYes)
        return;
    try {
        TAmbitoScrittura scrittura(ctx->IBDatabase1, *tr.get());
        for (const TDicituraComponente& d : lista)
            scrittura.Esegui(S("UPDATE ") + tabella +
                                 S(" SET DESCRIZIONE = :DESCRIZIONE WHERE CODICEDOCUMENTO = :ID AND NRIGA = :NRIGA"),
                             {{S("DESCRIZIONE"), d.Descrizione}, {S("ID"), n.IdNota}, {S("NRIGA"), d.NRiga}});
        scrittura.Conferma();
    } catch (const std::exception& e) {
        messaggio(S("Errore interno durante la sostituzione delle diciture nel testo del documento\n") +
                      QString::fromUtf8(e.what()),
                  plat::MsgType::Error);
        return;
    }
    messaggio(S("Sostituzione effettuata"), plat::MsgType::Information);
}

void RiportaFrasiOmaggi(TFrameDDTTestoEdit& f, const QString& cliente)
{
    TDataModuleLert* dm = f.ModuloDocumenti;
    if (!dm || !f.Righe() || dm->ValoreTabX(S("AbilitaRiportoFrasiOmaggi"), false) != QLatin1String("1")) return;
    TTabXForm* ctx = dm->Contesto();
    ctx->IBTransaction1.startIfNeeded();
    plat::Query q(&ctx->IBDatabase1, &ctx->IBTransaction1);
    ImpostaIstruzione(q, S("SELECT NOTETECNICHE FROM CLIENTI WHERE CODICE = :CODICE"), {{S("CODICE"), cliente}});
    q.open();
    const bool inglese = !q.eof() && testo(q, "NOTETECNICHE").toUpper().contains(S("<DESCRIZIONE2 NEI DOC=SI>"));
    q.close();
    const QStringList p = linee(*dm, inglese ? "FraseOmaggioInglese" : "FraseOmaggioItaliano");
    const QStringList pNon = linee(*dm, inglese ? "FraseOmaggioNONInglese" : "FraseOmaggioNONItaliano");
    const QStringList lp = linee(*dm, "Classif2Omaggi");
    const QStringList lq = linee(*dm, "Classif2OmaggiNON");

    plat::MemTable& t = f.TableTesto();
    if (t.isEditing()) t.post();
    const int colPrezzo = t.fieldIndex(S("PREZZOUNITARIO"));
    const int colDescr = t.fieldIndex(S("DESCRIZIONE"));
    const int colCodice = t.fieldIndex(S("CODICEARTICOLO"));
    const int colEst = t.fieldIndex(S("ESTENSIONECODICE"));
    if (colPrezzo < 0 || colDescr < 0 || colCodice < 0) return;
    auto valore = [&t](int r, int c) { return c < 0 ? QString() : t.rowValue(r, c).toString(); };
    auto classe = [&](int r) {
        ImpostaIstruzione(q,
                          S("SELECT CLASSIFICAZIONE1 FROM ANAMAG WHERE CODICE = :CODICE "
                            "AND COALESCE(ESTENSIONE, '') = :ESTENSIONE"),
                          {{S("CODICE"), valore(r, colCodice)}, {S("ESTENSIONE"), valore(r, colEst)}});
        q.open();
        const QString c = q.eof() ? QString() : testo(q, "CLASSIFICAZIONE1").trimmed();
        q.close();
        return c;
    };
    // A phrase is missing at the cursor when its first line is not empty and
    // the row there (if any) shows something else.
    auto manca = [&](const QStringList& frase, int cursore) {
        if (frase.isEmpty() || frase.first().isEmpty()) return false;
        return cursore >= t.recordCount() || valore(cursore, colDescr) != frase.first();
    };
    // Puts the phrase's lines before the cursor's row (appending when past
    // the last); the cursor ends on the first of them.
    auto inserisci = [&](const QStringList& frase, int cursore) {
        for (int i = int(frase.size()) - 1; i >= 0; --i) {
            if (cursore >= t.recordCount()) {
                f.NuovaRiga();
            } else {
                t.moveTo(cursore);
                f.InserimentoRiga();
            }
            if (!t.isEditing()) t.edit();
            t.fieldByName(S("DESCRIZIONE")).setValue(frase[i]);
            t.post();
        }
    };
    // Past the phrase's lines standing from the cursor on.
    auto oltre = [&](const QStringList& frase, int cursore) {
        for (const QString& l : frase) {
            if (cursore >= t.recordCount() || valore(cursore, colDescr) != l) break;
            ++cursore;
        }
        return cursore;
    };
    // Each phrase is looked for right after the gift row, the second one
    // after the first one's lines, so that no row after a gift is passed
    // over.
    auto giro = [&](bool scrivi) {
        bool mancante = false;
        for (int c = 0; c < t.recordCount(); ++c) {
            if (!omaggio(t.rowValue(c, colPrezzo).toDouble())) continue;
            const QString cl = classe(c);
            int dopo = c + 1;
            for (const auto& [frase, lista] : {std::pair{&p, &lp}, std::pair{&pNon, &lq}}) {
                if (!lista->isEmpty() && !lista->contains(cl)) continue;
                if (manca(*frase, dopo)) {
                    mancante = true;
                    if (!scrivi) continue;
                    inserisci(*frase, dopo);
                }
                dopo = oltre(*frase, dopo);
            }
            c = dopo - 1;
        }
        return mancante;
    };
    if (!giro(false)) return;
    if (plat::messageDlg(S("Riporto le frasi per gli omaggi?"), plat::MsgType::Confirmation, plat::mbYesNo, 0, &f) !=
        plat::mrYes)
        return;
    giro(true);
    if (t.recordCount() > 0) t.moveTo(0);
}

} // namespace warf
