/*
 * Composes the conditions that narrow the notes list: the shared document criteria first, then the
 * sender, ID and recipient filters, each value bound as a named parameter and echoed in a summary
 * text. Inizializza fixes the table names from the kind, Criteri gathers the page's fields into
 * one structure, and AggiungiSQLCriteriDiRicerca hands both to ComponiCriteriDDT. The names are
 * stored, so Inizializza has to run before the SQL is composed.
 */
#include "documents/transport_notes/list/FrameDDTRicerche.h"

#include "framework/util/Testo.h"

namespace warf {

QString ComponiCriteriDDT(const TCriteriDDT& c, const QString& t, const QString& r, QStringList& sql,
                          ParametriSql& parametri)
{
    QString riepilogo =
        ComponiCriteriDocumento(c, TTabelleRicerca{t, r, c.TipoCliFor == QLatin1String("F")}, sql, parametri);
    // Every condition opens with AND, so the statement passed in must already have a condition for
    // it to follow.
    auto condizione = [&](const QString& testo, const QString& param, const QVariant& valore) {
        sql << QStringLiteral("AND (") + testo + QLatin1Char(')');
        parametri.emplace_back(param, valore);
    };
    // Stored texts hold "´" where the user typed "'".
    auto typed = [](const QString& s) { return ApiceAcuto(s); };

    // The filters of the editor's commands.
    if (!c.FiltroEmittente.isEmpty()) {
        // Both sides are compared in capitals: a typed "d'a" is bound as "D´A", while the summary
        // keeps the plain apostrophe.
        const QString alto = c.FiltroEmittente.toUpper();
        condizione(QStringLiteral("UPPER(") + t + QStringLiteral(".CODICEEMITTENTE) = :RIC_EMITTENTE"),
                   QStringLiteral("RIC_EMITTENTE"), typed(alto));
        riepilogo += QStringLiteral("UPPER(CODICEEMITTENTE)=") + alto + QLatin1Char(';');
    }
    if (!c.FiltroIdSerDoc.isEmpty()) {
        // Blanks around the number are accepted: " 42 " binds 42, whereas "42a" fails the
        // conversion and binds -1.
        bool okSer = false;
        const qlonglong v = c.FiltroIdSerDoc.trimmed().toLongLong(&okSer);
        // The filter comes from a found note; anything else matches nothing.
        condizione(t + QStringLiteral(".ID = :RIC_IDSERDOC"), QStringLiteral("RIC_IDSERDOC"),
                   okSer ? QVariant(v) : QVariant(qlonglong(-1)));
        riepilogo += QStringLiteral("Ricerca Ser. Doc.");
    }
    if (!c.FiltroDestinatario.isEmpty()) {
        const QString alto = c.FiltroDestinatario.toUpper();
        condizione(QStringLiteral("UPPER(") + t + QStringLiteral(".CODICEDESTINATARIO) = :RIC_DESTINATARIO"),
                   QStringLiteral("RIC_DESTINATARIO"), typed(alto));
        riepilogo += QStringLiteral("UPPER(CODICEDESTINATARIO)=") + alto + QLatin1Char(';');
    }
    return riepilogo;
}

TFrameDDTRicerche::TFrameDDTRicerche(QWidget* parent) : TFrameRicercheDocumento(parent)
{
    setObjectName(QStringLiteral("FrameDDTRicerche"));
}

TTabelleRicerca TFrameDDTRicerche::Tabelle() const
{
    return TTabelleRicerca{ModoCarico ? QStringLiteral("DDTCAR") : QStringLiteral("DDT"),
                           ModoCarico ? QStringLiteral("RIGHEDDTCAR") : QStringLiteral("RIGHEDDT"),
                           TipoCliFor == QLatin1String("F")};
}

void TFrameDDTRicerche::Inizializza()
{
    const TTabelleRicerca tab = Tabelle();
    TabellaTestataDDT = tab.Testata;
    TabellaRigheDDT = tab.Righe;
    InizializzaRicerche(QueryDDT);
}

void TFrameDDTRicerche::AnnullaCriteriDiRicerca()
{
    // The base knows nothing of the three filters below; left set, they would go on narrowing the
    // next search.
    TFrameRicercheDocumento::AnnullaCriteriDiRicerca();
    FiltroEmittente.clear();
    FiltroIdSerDoc.clear();
    FiltroDestinatario.clear();
}

TCriteriDDT TFrameDDTRicerche::Criteri() const
{
    TCriteriDDT c;
    // The cast assigns just the shared part of the structure; the editor's own fields are filled
    // in after it.
    static_cast<TCriteriDocumento&>(c) = CriteriDocumento();
    c.FiltroEmittente = FiltroEmittente;
    c.FiltroDestinatario = FiltroDestinatario;
    c.FiltroIdSerDoc = FiltroIdSerDoc;
    c.TipoCliFor = TipoCliFor;
    return c;
}

QString TFrameDDTRicerche::AggiungiSQLCriteriDiRicerca(QStringList& sql, ParametriSql& parametri)
{
    return ComponiCriteriDDT(Criteri(), TabellaTestataDDT, TabellaRigheDDT, sql, parametri);
}

} // namespace warf
