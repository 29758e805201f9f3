/** The exact question that asks for the account name. */
export const accountNamePrompt = 'What is the name of your account?';
